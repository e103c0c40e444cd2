#pragma once

#include <corva/corva_global.h>
#include <corva/ktoolbutton.h>

#include <QPointer>

class QFrame;

// The button of a picture menu: a click opens a panel of picture tiles (one tool button per
// item of the command, icon above text) and, unless "disablePanelMoreBtn" is true, a "More"
// button. Choosing a tile closes the panel and activates that item of the command.
class CORVA_EXPORT KWorkspaceAppPanelWidget : public KToolButton
{
    Q_OBJECT
public:
    explicit KWorkspaceAppPanelWidget(QWidget *parent = nullptr);
    ~KWorkspaceAppPanelWidget() override;

    // The panel of the last popup (null before the first one).
    QFrame *panel() const;

public slots:
    void popupPanel();

private:
    QPointer<QFrame> m_panel;
};
