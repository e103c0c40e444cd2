#pragma once

#include <corva/ktoolbutton.h>

class QKeyEvent;

// The host's tool button for the tab's own actions (close, feedback, more apps), which Return
// and Enter click as Space does, so that they are usable from the keyboard like the app buttons.
class KRbAppActionButton : public KToolButton
{
    Q_OBJECT
public:
    explicit KRbAppActionButton(QWidget *parent = nullptr);

    // A button for command, described for screen readers.
    static KRbAppActionButton *create(KCommand *command, const QString &description,
                                      QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
