#pragma once

#include <corvalite/corvalite_global.h>
#include <corvalite/kthemebackground.h>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>

// Theme data of the skin packages. A package is a folder with light.json and dark.json, each a
// JSON object keyed by widget class name with the optional sections "hints", "colors",
// "fonts" and "backgrounds". Lookups read the current skin's file of every package, the one
// added last first. A missing key answers 0 / an invalid colour / the given default and is
// logged once per skin, section, class and key. Use from the GUI thread.
class CORVALITE_EXPORT KThemeStore : public QObject
{
    Q_OBJECT
public:
    enum Skin { CurrentSkin, LightSkin, DarkSkin };

    static KThemeStore *instance();

    // Reads the package folder; adding a name again replaces it and moves it to the front.
    // False, logged and nothing changed when the folder holds neither file; a file that is
    // not a JSON object is logged and read as empty. Emits themeChanged().
    bool addPackage(const QString &name, const QString &path);
    bool removePackage(const QString &name);
    // Package names in lookup order (last added first).
    QStringList packageNames() const;
    QString packagePath(const QString &name) const;
    // Re-reads every package's files (after they changed on disk). Emits themeChanged().
    void reload();

    bool isDark() const;
    // Emits themeChanged() when the skin changes.
    void setDark(bool dark);

    qreal hint(const QString &className, const QString &key, bool *ok = nullptr,
               Skin skin = CurrentSkin) const;
    QColor color(const QString &className, const QString &key,
                 const QColor &defaultColor = QColor(), bool *ok = nullptr,
                 Skin skin = CurrentSkin) const;
    // "fonts" entries: {"family", "pointSize" or "pixelSize", "bold", "italic"}; keys the entry
    // lacks keep the default font's values. Sizes are unscaled.
    QFont font(const QString &className, const QString &key, const QFont &defaultFont,
               bool *ok = nullptr, Skin skin = CurrentSkin) const;
    // "backgrounds" entries: {"normal", "hover", "pressed", "checked", "disabled", "radius",
    // "border"}; an invalid background when missing.
    KThemeBackground background(const QString &className,
                                const QString &name = QStringLiteral("background"),
                                bool *ok = nullptr, Skin skin = CurrentSkin) const;
    // The raw JSON value, undefined when no package has it. Not logged.
    QJsonValue value(const QString &section, const QString &className, const QString &key,
                     Skin skin = CurrentSkin) const;
    bool contains(const QString &section, const QString &className, const QString &key,
                  Skin skin = CurrentSkin) const;

    // Forgets every package and the missing-key memory (tests).
    void clear();

Q_SIGNALS:
    void themeChanged();

private:
    struct Package
    {
        QString name;
        QString path;
        QJsonObject light;
        QJsonObject dark;
    };

    KThemeStore();
    static bool readPackage(Package &package);
    bool darkFor(Skin skin) const;
    QJsonValue find(const QString &section, const QString &className, const QString &key,
                    bool dark) const;
    void reportMissing(const QString &section, const QString &className, const QString &key,
                       bool dark) const;

    QList<Package> m_packages; // lookup order: front first
    bool m_dark = false;
    mutable QSet<QString> m_reported;
    mutable QHash<QString, QJsonValue> m_found;
};
