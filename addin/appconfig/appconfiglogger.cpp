/*
 * Filters step lines by a user setting read once in the constructor, and hands the enabled ones to
 * the debugger output through one shared object that write() fetches for each line.
 */
#include "appconfig/appconfiglogger.h"

#include "appconfig/kquitscopedinstance.h"

#include <corvalite/kpluginssettings.h>
#include <os/kdebugoutput.h>

#include <QVariant>

namespace {
KQuitScopedInstance<AppConfigLogger> s_logger;
}

AppConfigLogger *AppConfigLogger::instance()
{
    return s_logger.get([] { return new AppConfigLogger(); });
}

void AppConfigLogger::write(const QString &line)
{
    if (AppConfigLogger *logger = instance())
        logger->writeLine(line);
}

AppConfigLogger::AppConfigLogger()
{
    // Read only here, so a changed setting counts from the next object, after term() and
    // instance().
    KPluginsSettings settings(QSettings::UserScope);
    m_enabled = isEnabledValue(settings.value(QStringLiteral("kappconfig/isWriteLog")));
}

AppConfigLogger::~AppConfigLogger() = default;

bool AppConfigLogger::isEnabled() const
{
    return m_enabled;
}

bool AppConfigLogger::isEnabledValue(const QVariant &value)
{
    // A missing key gives an invalid value and keeps the log off; "TRUE" turns it on, "1" does
    // not.
    return value.isValid()
        && value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void AppConfigLogger::term()
{
    s_logger.forget(this);
    delete this;
}

void AppConfigLogger::writeLine(const QString &line) const
{
    if (!m_enabled)
        return;
    // The step lines carry their own line break; the debugger channel adds one per call.
    QString text = QStringLiteral("appconfig ") + line;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    KDebugOutput::write(text);
}
