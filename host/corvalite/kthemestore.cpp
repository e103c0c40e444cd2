#include <corvalite/kthemestore.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
const QString kModule = QStringLiteral("corvalite");

// Reads one theme file; an absent file is an empty theme, a broken one is logged.
QJsonObject readThemeFile(const QString &path, bool *present)
{
    QFile file(path);
    *present = file.exists();
    if (!*present)
        return {};
    // The file already counts as present here, so a package whose file cannot be read or parsed is
    // still accepted, with an empty theme for that skin.
    if (!file.open(QIODevice::ReadOnly)) {
        KxLoggerLite::writeInfo(
            kModule, QStringLiteral("KThemeStore::addPackage, cannot read:%1.").arg(path));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        KxLoggerLite::writeInfo(
            kModule,
            QStringLiteral("KThemeStore::addPackage, not a JSON object:%1 (%2).")
                .arg(path, error.errorString()));
        return {};
    }
    return doc.object();
}

// A non-string value or a string QColor cannot parse gives an invalid colour, which color() treats
// as missing.
QColor parseColor(const QJsonValue &value)
{
    return value.isString() ? QColor(value.toString()) : QColor();
}
} // namespace

KThemeStore::KThemeStore() = default;

KThemeStore *KThemeStore::instance()
{
    // Process-wide and never destroyed: widgets may still ask during static teardown.
    static KThemeStore *store = new KThemeStore;
    return store;
}

// Overwrites both skins of the given package, so addPackage() can fill a new entry and reload()
// can refresh an old one. Both files are read before the test, and one of them is enough for
// success.
bool KThemeStore::readPackage(Package &package)
{
    bool hasLight = false;
    bool hasDark = false;
    package.light = readThemeFile(package.path + QStringLiteral("/light.json"), &hasLight);
    package.dark = readThemeFile(package.path + QStringLiteral("/dark.json"), &hasDark);
    return hasLight || hasDark;
}

bool KThemeStore::addPackage(const QString &name, const QString &path)
{
    Package package { name, QDir::cleanPath(path), {}, {} };
    if (!readPackage(package)) {
        KxLoggerLite::writeInfo(
            kModule,
            QStringLiteral("KThemeStore::addPackage, no theme data in:%1.").arg(package.path));
        return false;
    }
    for (int i = 0; i < m_packages.size(); ++i) {
        if (m_packages.at(i).name == name) {
            m_packages.removeAt(i);
            break;
        }
    }
    m_packages.prepend(package);
    m_found.clear();
    Q_EMIT themeChanged();
    return true;
}

bool KThemeStore::removePackage(const QString &name)
{
    for (int i = 0; i < m_packages.size(); ++i) {
        if (m_packages.at(i).name == name) {
            m_packages.removeAt(i);
            m_found.clear();
            Q_EMIT themeChanged();
            return true;
        }
    }
    return false;
}

QStringList KThemeStore::packageNames() const
{
    QStringList names;
    for (const Package &package : m_packages)
        names.append(package.name);
    return names;
}

QString KThemeStore::packagePath(const QString &name) const
{
    for (const Package &package : m_packages) {
        if (package.name == name)
            return package.path;
    }
    return {};
}

void KThemeStore::reload()
{
    for (Package &package : m_packages)
        readPackage(package);
    m_reported.clear();
    m_found.clear();
    Q_EMIT themeChanged();
}

bool KThemeStore::isDark() const
{
    return m_dark;
}

void KThemeStore::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    m_found.clear();
    Q_EMIT themeChanged();
}

bool KThemeStore::darkFor(Skin skin) const
{
    return skin == CurrentSkin ? m_dark : skin == DarkSkin;
}

QJsonValue KThemeStore::find(const QString &section, const QString &className, const QString &key,
                             bool dark) const
{
    // Kept until the packages or the skin change: every button's size hint and paint asks for
    // the same few values, and each look-up walks three levels of JSON in every package.
    // A unit separator between the parts: no name in a theme file holds one.
    const QChar separator(0x1f);
    const QString id = (dark ? QLatin1Char('d') : QLatin1Char('l')) + section + separator
        + className + separator + key;
    const auto cached = m_found.constFind(id);
    if (cached != m_found.constEnd())
        return cached.value();
    QJsonValue result(QJsonValue::Undefined);
    for (const Package &package : m_packages) {
        const QJsonObject &theme = dark ? package.dark : package.light;
        const QJsonValue found
            = theme.value(className).toObject().value(section).toObject().value(key);
        if (!found.isUndefined() && !found.isNull()) {
            result = found;
            break;
        }
    }
    m_found.insert(id, result);
    return result;
}

void KThemeStore::reportMissing(const QString &section, const QString &className,
                                const QString &key, bool dark) const
{
    const QString skinName = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString id = skinName + QLatin1Char('/') + section + QLatin1Char('/') + className
        + QLatin1Char('/') + key;
    if (m_reported.contains(id))
        return;
    m_reported.insert(id);
    KxLoggerLite::writeInfo(kModule,
                            QStringLiteral("KThemeStore, missing theme value:%1.").arg(id));
}

QJsonValue KThemeStore::value(const QString &section, const QString &className, const QString &key,
                              Skin skin) const
{
    return find(section, className, key, darkFor(skin));
}

bool KThemeStore::contains(const QString &section, const QString &className, const QString &key,
                           Skin skin) const
{
    return !value(section, className, key, skin).isUndefined();
}

qreal KThemeStore::hint(const QString &className, const QString &key, bool *ok, Skin skin) const
{
    const bool dark = darkFor(skin);
    const QJsonValue found = find(QStringLiteral("hints"), className, key, dark);
    // JSON booleans are accepted as 1 and 0; a number written as a string counts as missing.
    const bool good = found.isDouble() || found.isBool();
    if (ok)
        *ok = good;
    if (!good) {
        reportMissing(QStringLiteral("hints"), className, key, dark);
        return 0;
    }
    return found.isBool() ? (found.toBool() ? 1 : 0) : found.toDouble();
}

QColor KThemeStore::color(const QString &className, const QString &key, const QColor &defaultColor,
                          bool *ok, Skin skin) const
{
    const bool dark = darkFor(skin);
    const QColor found = parseColor(find(QStringLiteral("colors"), className, key, dark));
    if (ok)
        *ok = found.isValid();
    if (!found.isValid()) {
        reportMissing(QStringLiteral("colors"), className, key, dark);
        return defaultColor;
    }
    return found;
}

QFont KThemeStore::font(const QString &className, const QString &key, const QFont &defaultFont,
                        bool *ok, Skin skin) const
{
    const bool dark = darkFor(skin);
    const QJsonValue found = find(QStringLiteral("fonts"), className, key, dark);
    if (ok)
        *ok = found.isObject();
    QFont font = defaultFont;
    // Fonts end up as keys of Qt's process-wide font cache, which outlives an add-in module.
    // A family that is a string literal of the module would dangle once the module is
    // unloaded, so the family is always a copy owned here. QFont::setFamily keeps the string
    // it has when the new one is equal, hence the empty family in between.
    const QString family = defaultFont.family();
    font.setFamily(QString());
    font.setFamily(QString(family.constData(), family.size()));
    if (!found.isObject()) {
        reportMissing(QStringLiteral("fonts"), className, key, dark);
        return font;
    }
    const QJsonObject entry = found.toObject();
    if (entry.value(QStringLiteral("family")).isString())
        font.setFamily(entry.value(QStringLiteral("family")).toString());
    const double pixelSize = entry.value(QStringLiteral("pixelSize")).toDouble();
    const double pointSize = entry.value(QStringLiteral("pointSize")).toDouble();
    if (pixelSize > 0)
        font.setPixelSize(int(pixelSize));
    else if (pointSize > 0)
        font.setPointSizeF(pointSize);
    // Testing isBool() first matters because toBool() on an absent key gives false and would clear
    // a bold default font.
    if (entry.value(QStringLiteral("bold")).isBool())
        font.setBold(entry.value(QStringLiteral("bold")).toBool());
    if (entry.value(QStringLiteral("italic")).isBool())
        font.setItalic(entry.value(QStringLiteral("italic")).toBool());
    return font;
}

KThemeBackground KThemeStore::background(const QString &className, const QString &name, bool *ok,
                                         Skin skin) const
{
    const bool dark = darkFor(skin);
    const QJsonValue found = find(QStringLiteral("backgrounds"), className, name, dark);
    if (ok)
        *ok = found.isObject();
    KThemeBackground background;
    if (!found.isObject()) {
        reportMissing(QStringLiteral("backgrounds"), className, name, dark);
        return background;
    }
    static const struct
    {
        const char *key;
        KThemeBackground::StateRole role;
    } roles[] = { { "normal", KThemeBackground::Normal },
                  { "hover", KThemeBackground::Hover },
                  { "pressed", KThemeBackground::Pressed },
                  { "checked", KThemeBackground::Checked },
                  { "disabled", KThemeBackground::Disabled } };
    const QJsonObject entry = found.toObject();
    // States the entry lacks are stored as invalid colours, which KThemeBackground::color() later
    // replaces with the Normal one.
    for (const auto &role : roles)
        background.setColor(role.role, parseColor(entry.value(QLatin1String(role.key))));
    background.setRadius(entry.value(QStringLiteral("radius")).toDouble());
    background.setBorder(parseColor(entry.value(QStringLiteral("border"))));
    // Validity says that an entry was found, not that it has colours: an empty object gives a
    // valid background with radius 0.
    background.setValid(true);
    return background;
}

void KThemeStore::clear()
{
    m_packages.clear();
    m_reported.clear();
    m_found.clear();
    Q_EMIT themeChanged();
}
