#include "corva/kappskin.h"

#include <corva/kapplication.h>
#include <corvalite/kthemestore.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

static void initHostThemeResource()
{
    Q_INIT_RESOURCE(corvatheme);
}

namespace {
const QString kHostPackage = QStringLiteral("corva");
const QString kHostPackagePath = QStringLiteral(":/corva/theme");
KAppSkin *g_current = nullptr;
} // namespace

void KAppSkin::ensureHostPackage()
{
    KThemeStore *store = KThemeStore::instance();
    if (!store->packagePath(kHostPackage).isEmpty())
        return;
    initHostThemeResource();
    // The host's package is searched after every package added before it asked; the add-in
    // packages come later and are searched first.
    store->addPackage(kHostPackage, kHostPackagePath);
}

KAppSkin::KAppSkin(QObject *parent)
    : QObject(parent)
{
    ensureHostPackage();
    connect(KThemeStore::instance(), &KThemeStore::themeChanged, this, &KAppSkin::dropIconPaths);
    connect(KThemeStore::instance(), &KThemeStore::themeChanged, this, &KAppSkin::skinChanged);
    if (!g_current)
        g_current = this;
}

KAppSkin::~KAppSkin()
{
    if (g_current == this)
        g_current = nullptr;
}

KAppSkin *KAppSkin::current()
{
    // The application's skin when there is a host application: it may have none on purpose.
    if (auto *app = qobject_cast<KApplication *>(QCoreApplication::instance()))
        return app->skin();
    return g_current;
}

bool KAppSkin::isDarkSkin() const
{
    return KThemeStore::instance()->isDark();
}

void KAppSkin::setDarkSkin(bool dark)
{
    KThemeStore::instance()->setDark(dark);
}

bool KAppSkin::addSubPackage(const QString &name, const QString &path)
{
    if (name.isEmpty()) {
        KxLoggerLite::writeInfo(
            QStringLiteral("corva"),
            QStringLiteral("KAppSkin::addSubPackage, empty name, path:%1.").arg(path));
        return false;
    }
    dropIconPaths();
    return KThemeStore::instance()->addPackage(name, path);
}

void KAppSkin::removeSubPackage(const QString &name)
{
    // The host's own package stays: host widgets always need their theme.
    if (name == kHostPackage)
        return;
    dropIconPaths();
    KThemeStore::instance()->removePackage(name);
}

QStringList KAppSkin::subPackages() const
{
    return KThemeStore::instance()->packageNames();
}

QString KAppSkin::subPackagePath(const QString &name) const
{
    return KThemeStore::instance()->packagePath(name);
}

QStringList KAppSkin::iconCandidates(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (name.startsWith(QLatin1Char(':')) || name.contains(QLatin1Char('/')))
        return { name };
    return { QStringLiteral(":/icons_svg/16x16/%1.svg").arg(name),
             QStringLiteral(":/icons_svg/16x16/%1.png").arg(name),
             QStringLiteral(":/icons/%1.svg").arg(name),
             QStringLiteral(":/icons/%1.png").arg(name) };
}

QIcon KAppSkin::iconAt(const QString &path) const
{
    // One icon object per file: the icon keeps the pixmaps it rendered, so commands made anew
    // on every build do not render their SVG again.
    auto it = m_icons.constFind(path);
    if (it == m_icons.constEnd())
        it = m_icons.insert(path, QIcon(path));
    return it.value();
}

QString KAppSkin::iconPath(const QString &name) const
{
    auto it = m_iconPaths.constFind(name);
    if (it != m_iconPaths.constEnd())
        return it.value();
    QString found;
    const QStringList candidates = iconCandidates(name);
    for (const QString &path : candidates) {
        if (QFileInfo::exists(path)) {
            found = path;
            break;
        }
    }
    m_iconPaths.insert(name, found);
    return found;
}

void KAppSkin::dropIconPaths()
{
    m_iconPaths.clear();
}

QIcon KAppSkin::loadIcon(const QString &name) const
{
    const QString path = iconPath(name);
    if (!path.isEmpty())
        return iconAt(path);
    // Icons are asked for on every paint: a missing one is reported once for each skin.
    const QString reportKey
        = (isDarkSkin() ? QStringLiteral("dark:") : QStringLiteral("light:")) + name;
    if (!name.isEmpty() && !m_reportedMissing.contains(reportKey)) {
        m_reportedMissing.insert(reportKey);
        KxLoggerLite::writeInfo(QStringLiteral("corva"),
                                QStringLiteral("KAppSkin::loadIcon, icon not found:%1.").arg(name));
    }
    return QIcon();
}

QIcon KAppSkin::loadSkinIcon(const QString &name) const
{
    if (isDarkSkin()) {
        const QString path = iconPath(QStringLiteral("dark_") + name);
        if (!path.isEmpty())
            return iconAt(path);
    }
    return loadIcon(name);
}
