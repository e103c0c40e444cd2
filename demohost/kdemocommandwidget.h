#pragma once

class KCommand;
class KMainWindow;
class QWidget;

// The widget that shows a command in a window: the one the current tab's content made for it,
// else a tool button bound to it, else a widget named by its id (a visible one first in both),
// else null.
class KDemoCommandWidget
{
public:
    static QWidget *find(KMainWindow *window, const KCommand *command);
};
