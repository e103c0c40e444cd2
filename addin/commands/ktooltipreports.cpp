#include "commands/ktooltipreports.h"

#include "commands/kapppanelcommand.h"
#include "commands/kapppaneltipcommand.h"
#include "groups/ksolutionappwrappercommand.h"

#include <utility>

namespace {

// The tooltip's signals belong to the served command: each of the three command classes that
// carry them declares its own, so the one of the command's class is emitted.
template<typename Command, typename... Params, typename... Args>
bool emitOn(KCommand *command, void (Command::*signal)(Params...), Args &&...args)
{
    auto *typed = qobject_cast<Command *>(command);
    if (!typed)
        return false;
    (typed->*signal)(std::forward<Args>(args)...);
    return true;
}

} // namespace

namespace tooltipreports {

void toolTipShown(KCommand *command)
{
    emitOn(command, &KAppPanelCommand::postToolTipShowInfo, command)
        || emitOn(command, &KAppPanelTipCommand::postToolTipShowInfo, command)
        || emitOn(command, &KSolutionAppWrapperCommand::postToolTipShowInfo, command);
}

void useNowClicked(KCommand *command, const QString &srcType)
{
    emitOn(command, &KAppPanelCommand::postUseNowBtnClickedInfo, command, srcType)
        || emitOn(command, &KAppPanelTipCommand::postUseNowBtnClickedInfo, command, srcType)
        || emitOn(command, &KSolutionAppWrapperCommand::postUseNowBtnClickedInfo, command, srcType);
}

void learningTipClicked(KCommand *command)
{
    emitOn(command, &KAppPanelCommand::postLearningTipClickedInfo, command)
        || emitOn(command, &KAppPanelTipCommand::postLearningTipClickedInfo, command)
        || emitOn(command, &KSolutionAppWrapperCommand::postLearningTipClickedInfo, command);
}

} // namespace tooltipreports
