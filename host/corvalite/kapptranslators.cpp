/*
 * Loads translation files for add-in directories and keeps the installed translators grouped by
 * directory. installTranslation() first drops what the directory had, then looks up each file for
 * the current language and registers those that load. Removal, by call or from the destructor,
 * goes through uninstallTranslation(), which takes the group out of the hash, unregisters its
 * translators and deletes them.
 */
#include <corvalite/kapptranslators.h>
#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

KAppTranslators::KAppTranslators(QObject *parent)
    : QObject(parent)
    , m_language(QLocale().name())
{ }

KAppTranslators::~KAppTranslators()
{
    // A copy of the keys is walked because uninstallTranslation() removes entries from the hash.
    const QStringList dirs = m_installed.keys();
    for (const QString &dir : dirs)
        uninstallTranslation(dir);
}

QString KAppTranslators::key(const QString &directory)
{
    // Gives the spellings of one path the same hash key: "addin/./mui/" and "addin/mui" both
    // become "addin/mui".
    return QDir::cleanPath(QDir::fromNativeSeparators(directory));
}

int KAppTranslators::installTranslation(const QString &directory, const QStringList &files)
{
    // Done before any file is looked up, so a call in which no file loads still leaves the
    // directory without translations.
    uninstallTranslation(directory);
    const QString dir = key(directory);
    QList<QTranslator *> installed;
    // Qt asks the translator installed last first, so for a text found in several files the later
    // file in the list wins.
    for (const QString &file : files) {
        const QString candidates[]
            = { dir + QLatin1Char('/') + m_language + QLatin1Char('/') + file,
                dir + QLatin1Char('/') + file };
        QString found;
        // The order decides: with language "zh_CN" and file "a.qm", "zh_CN/a.qm" is taken before
        // "a.qm" in the directory itself.
        for (const QString &candidate : candidates) {
            if (QFileInfo(candidate).isFile()) {
                found = candidate;
                break;
            }
        }
        if (found.isEmpty()) {
            KxLoggerLite::writeInfo(
                QStringLiteral("corvalite"),
                QStringLiteral("KAppTranslators::installTranslation, file not found:%1.")
                    .arg(candidates[0]));
            continue;
        }
        auto *translator = new QTranslator(this);
        if (!translator->load(found) || !QCoreApplication::installTranslator(translator)) {
            KxLoggerLite::writeInfo(
                QStringLiteral("corvalite"),
                QStringLiteral("KAppTranslators::installTranslation, cannot load:%1.").arg(found));
            // Without this the failed translator would live on as a child until this object is
            // destroyed.
            delete translator;
            continue;
        }
        installed.append(translator);
    }
    // A directory is recorded only with at least one translator, so installedDirectories() does
    // not list one where nothing loaded.
    if (!installed.isEmpty())
        m_installed.insert(dir, installed);
    return installed.size();
}

void KAppTranslators::uninstallTranslation(const QString &directory)
{
    // For an unknown directory take() returns an empty list and the call does nothing.
    const QList<QTranslator *> translators = m_installed.take(key(directory));
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QString KAppTranslators::language() const
{
    return m_language;
}

// Affects later installTranslation() calls only; translators already installed keep their language
// until their directory is installed again.
void KAppTranslators::setLanguage(const QString &language)
{
    m_language = language;
}

QStringList KAppTranslators::installedDirectories() const
{
    return m_installed.keys();
}
