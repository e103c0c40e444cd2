#pragma once

#include <QString>

class KCommand;
class KMainWindow;

// The keyboard of a scenario: focus to a command's widget as Tab gives it, and key sequences
// typed into whatever has the focus.
class KDemoKeyboard
{
public:
    // False with a problem when the command shows no visible widget that takes the focus.
    static bool focus(KMainWindow *window, const KCommand *command, QString *problem);
    // keys is a QKeySequence in its portable text ("Tab", "Ctrl+Return", "Tab, Return"). With
    // nothing focused the keys are dropped and a warning says so; only bad text fails.
    static bool type(const QString &keys, QString *problem);
};
