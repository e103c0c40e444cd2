#pragma once

#include <corva/kcommandwidgetbridge.h>

#include <QPointer>

class KCommand;
class KListCommand;
class KRbAppItemWidget;
class QHBoxLayout;

// The row of a recommendation group: every sub-command's widget in a slot, big panel buttons
// kept further apart than small tool buttons. Built on first show or size query.
class KRbAppRecommendLayoutWidget : public KCommandWidgetBridge<QWidget>
{
    Q_OBJECT
public:
    KRbAppRecommendLayoutWidget(KListCommand *command, QWidget *parent);

    QSize sizeHint() const override;

    // Whether a slot of the new type after the previous slot's command (null when there is
    // none or it is gone) is spaced as a panel button.
    static bool usesPanelSpacing(const QString &newType, const KCommand *previousCommand);
    // The spacing in front of a new slot at index idx, from the theme.
    int spacingFor(int idx, const QString &newType, const KCommand *previousCommand) const;

    // The row's name for screen readers: its group's title, or a generic one where it shows none.
    static QString accessibleNameFor(const KCommand *command);

    int slotCount() const;
    KRbAppItemWidget *slotAt(int idx) const;

protected Q_SLOTS:
    void onCommandInserted(int idx, KCommand *cmd) override;
    void onCommandRemoved(int idx, bool bDestruct) override;
    void onCommandConnected() override;
    void syncCommand() override;
    void onCommandDestroyed(QObject *obj) override;

protected:
    bool event(QEvent *e) override;

private:
    void updateAccessibleName();

    QPointer<QHBoxLayout> m_layout;
};
