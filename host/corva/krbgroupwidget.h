#pragma once

#include <corva/corva_global.h>
#include <corva/kcommandwidgetbridge.h>

#include <QWidget>

class QHBoxLayout;

// A ribbon group of a list command without a widget of its own: the sub-commands' widgets in
// one row, in the list's order, following insertions and removals once built.
class CORVA_EXPORT KRbGroupWidget : public KCommandWidgetBridge<QWidget>
{
    Q_OBJECT
public:
    KRbGroupWidget(KListCommand *command, QWidget *parent);

    // The widget shown for sub-command index (null outside the row).
    QWidget *itemWidget(int index) const;
    int itemCount() const;

protected:
    void onCommandInserted(int index, KCommand *command) override;
    void onCommandRemoved(int index, bool destruct) override;
    bool event(QEvent *e) override;

private:
    QHBoxLayout *m_layout = nullptr;
};
