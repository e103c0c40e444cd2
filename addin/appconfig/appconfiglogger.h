#pragma once

#include <QObject>
#include <QString>

// Step lines of the configuration framework, sent to the debugger output only when the user
// setting "kappconfig/isWriteLog" says "true". Process-wide, created on first use while an
// application object exists, gone at quit.
class AppConfigLogger : public QObject
{
    Q_OBJECT
public:
    // Null without an application object.
    static AppConfigLogger *instance();

    // Writes "appconfig " + line when the shared logger exists and is enabled.
    static void write(const QString &line);

    bool isEnabled() const;

    // Whether a stored "isWriteLog" value turns the log on: the word true in any letter case.
    static bool isEnabledValue(const QVariant &value);

public Q_SLOTS:
    // Deletes the shared logger; the next instance() reads the setting again.
    void term();

private:
    AppConfigLogger();
    ~AppConfigLogger() override;

    void writeLine(const QString &line) const;

    bool m_enabled = false;
};
