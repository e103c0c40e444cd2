#pragma once

#include <corva/corva_global.h>
#include <corva/kcommandwidgetbridge.h>

#include <QList>
#include <QWidget>

class QGridLayout;

// The widget of a two-row list: sub-command i sits in row i % 2 of column i / 2.
class CORVA_EXPORT KRbDualVLayoutWidget : public KCommandWidgetBridge<QWidget>
{
    Q_OBJECT
public:
    KRbDualVLayoutWidget(KListCommand *command, QWidget *parent);

    // The cell of sub-command index.
    static QPoint cellOf(int index);
    QWidget *itemWidget(int index) const;
    int itemCount() const;

protected:
    void onCommandInserted(int index, KCommand *command) override;
    void onCommandRemoved(int index, bool destruct) override;
    bool event(QEvent *e) override;

private:
    void placeItems();

    QGridLayout *m_layout = nullptr;
    QList<QWidget *> m_items;
};
