#pragma once

#include <corvalite/corvalite_global.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QTranslator;

// Translations of add-ins. A translation directory holds one folder per language
// ("<dir>/zh_CN/<file>"); a file directly in the directory is taken when the language folder
// lacks it. A missing or unreadable file is logged and skipped.
class CORVALITE_EXPORT KAppTranslators : public QObject
{
    Q_OBJECT
public:
    explicit KAppTranslators(QObject *parent = nullptr);
    ~KAppTranslators() override;

    // Installs the files on the application; a second call for the same directory replaces
    // the first. Returns the number of files installed.
    int installTranslation(const QString &directory, const QStringList &files);
    void uninstallTranslation(const QString &directory);

    // Language folder name; default QLocale().name() (e.g. "zh_CN").
    QString language() const;
    void setLanguage(const QString &language);

    QStringList installedDirectories() const;

private:
    static QString key(const QString &directory);

    QString m_language;
    QHash<QString, QList<QTranslator *>> m_installed;
};
