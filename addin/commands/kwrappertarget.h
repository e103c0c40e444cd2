#pragma once

#include <QJsonObject>

class KCommand;
class KxMainWindow;
class QVariant;

// What the wrapper commands (a panel button or a solution button standing in for another
// command) share about the command they stand in for.

// The target's description as the tab building or code hands it: a JSON object or value, or the
// variant map or hash the property parser makes; anything else describes no target.
QJsonObject wrapperTargetDescription(const QVariant &value);

// The window's command with the description's "id", or else a new command of its
// "targetCmdType" (not registered with the window, and then *created is set); null when the
// description names no id or type, or the command cannot be made.
KCommand *findOrCreateWrapperTarget(KxMainWindow *mainWindow, const QJsonObject &description,
                                    bool *created);

// Disposes of a target the wrapper made itself. No table holds it and no other wrapper finds
// it, so without this every rebuild of the tab would leave one more command on the window.
// Later, not now: the wrapper may go while its target is still running a trigger.
void releaseCreatedWrapperTarget(KCommand *target, bool created);
