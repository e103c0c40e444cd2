#pragma once

class KCommand;
class KMainWindow;
class QWidget;

// The widget that shows a command in a window: the one the current tab's content made for it,
// else a tool button bound to it (a visible one first), else null.
class KDemoCommandWidget
{
public:
    static QWidget *find(KMainWindow *window, const KCommand *command);
};
