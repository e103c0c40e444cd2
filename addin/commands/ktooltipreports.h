#pragma once

#include <QString>

class KCommand;

// What the rich tooltip announces for the command it serves, as signals of the command's own
// class (the panel, tip and solution app commands each declare them).
namespace tooltipreports {

void toolTipShown(KCommand *command);
// srcType: "btn" (the "Use Now" button) or "pic" (the tip picture).
void useNowClicked(KCommand *command, const QString &srcType);
void learningTipClicked(KCommand *command);

} // namespace tooltipreports
