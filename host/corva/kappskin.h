#pragma once

#include <corva/corva_global.h>

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QStringList>

// The look of the host: light or dark skin and the skin packages whose theme data
// (light.json, dark.json in the package folder) the theme lookups read. The host's own
// package is always present; packages added later are searched first.
class CORVA_EXPORT KAppSkin : public QObject
{
    Q_OBJECT
public:
    explicit KAppSkin(QObject *parent = nullptr);
    ~KAppSkin() override;

    // The skin of the host application (KApplication::skin(), null when it has none); without
    // a host application, the first skin object created and still alive.
    static KAppSkin *current();

    bool isDarkSkin() const;
    // For the host program; emits skinChanged() when the skin changes.
    void setDarkSkin(bool dark);

    // Adds (or replaces) the package name read from the folder path; false when the folder
    // holds neither light.json nor dark.json (the host logs it). Emits skinChanged().
    bool addSubPackage(const QString &name, const QString &path);
    void removeSubPackage(const QString &name);
    QStringList subPackages() const;
    QString subPackagePath(const QString &name) const;

    // An icon by base name ("apprecommendrbtab_close", "dark_page_up_normal"): the first of
    // ":/icons_svg/16x16/<name>.svg", ":/icons_svg/16x16/<name>.png", ":/icons/<name>.svg",
    // ":/icons/<name>.png" that exists; a null icon when none does. A name that is a
    // resource or file path is loaded as it is. What a name was found as (or that it was not)
    // is kept until a skin package is added or removed, since packages bring and take their
    // resources; a name not found is logged once for each skin.
    QIcon loadIcon(const QString &name) const;
    // loadIcon of "dark_" + name in the dark skin when that exists, else of name.
    QIcon loadSkinIcon(const QString &name) const;

    // The resource paths loadIcon tries for a name, in order.
    static QStringList iconCandidates(const QString &name);
    // Makes sure the host's own package (class data of the host widgets) is in the theme.
    static void ensureHostPackage();

signals:
    void skinChanged();

private:
    QIcon iconAt(const QString &path) const;
    // The first candidate of name that exists, or empty; looked up once.
    QString iconPath(const QString &name) const;
    void dropIconPaths();

    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<QString, QString> m_iconPaths;
    mutable QSet<QString> m_reportedMissing;
};
