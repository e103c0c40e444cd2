#pragma once

#include <QJsonObject>
#include <QPointer>

#include <functional>

class KCommand;
class KxMainWindow;
class QVariant;

// What a wrapper command (a panel or solution button standing in for another command) holds of
// the command it stands in for: its description ("targetCmd"), the command once resolved, and
// whether the wrapper made that command itself. A command the wrapper made is in no command
// table and no other wrapper finds it, so it goes with the wrapper; otherwise every rebuild of
// the tab would leave one more command on the window.
class KWrapperTarget
{
public:
    KWrapperTarget() = default;
    ~KWrapperTarget();
    KWrapperTarget(const KWrapperTarget &) = delete;
    KWrapperTarget &operator=(const KWrapperTarget &) = delete;

    QJsonObject description() const;
    void setDescription(const QJsonObject &description);
    // As the tab building or code hands it: a JSON object or value, or the variant map or hash
    // the property parser makes; anything else describes no target.
    void setDescription(const QVariant &value);

    // Null while none is resolved.
    KCommand *command() const;

    // Unless a command is held: the window's command with the description's "id", or else a new
    // one of its "targetCmdType" (not registered with the window). A candidate for which
    // closesLoop is true is refused. Gives the command newly taken, or null when none was.
    KCommand *resolve(KxMainWindow *mainWindow,
                      const std::function<bool(const KCommand *)> &closesLoop);

private:
    QJsonObject m_description;
    QPointer<KCommand> m_command;
    bool m_made = false;
};
