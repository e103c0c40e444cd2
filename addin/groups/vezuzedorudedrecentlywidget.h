#pragma once

#include "groups/kcoalescedlistwidget.h"
#include "groups/krecentlygroupmetrics.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

class KCommand;
class KListCommand;
class KRecentlyMoreWidget;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QTimer;

// The widget of the recently-used group: the "Recent Use" head button, then a rounded frame
// with a separator and the buttons of the first apps of the list, and a drop-down strip when
// the list holds more apps than are shown. Changes to the list are coalesced into one rebuild.
class VEzuZedorudedRecentlyWidget : public KCoalescedListWidget
{
    Q_OBJECT
public:
    VEzuZedorudedRecentlyWidget(KListCommand *command, QWidget *parent);
    ~VEzuZedorudedRecentlyWidget() override;

    QSize sizeHint() const override;

    // The width of the apps frame holding buttons with these captions.
    static int appsFrameWidth(const QWidget *themeWidget, const QStringList &captions, int spacing);
    // Whether the more strip shows for a list of count apps.
    static bool moreStripShown(int count, int cap);

    const KRecentlyGroupMetrics &metrics() const;
    int cap() const;
    bool paintsBackground() const;
    QList<QWidget *> shownButtons() const;
    KRecentlyMoreWidget *moreButton() const;
    QWidget *separator() const;
    QFrame *appsFrame() const;
    QWidget *rightArea() const;
    QWidget *stripHolder() const;
    QPushButton *moreStrip() const;

Q_SIGNALS:
    void appWidgetShowChange(bool show);
    void moreBtnClicked();

protected Q_SLOTS:
    void syncCommand() override;

private Q_SLOTS:
    void onSkinChanged() override;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void buildChildren();
    int shownLimit() const override;
    void rebuildButtons() override;
    void refreshShownState() override;
    void updateShowState();
    void fitHeadArea();
    void updateTabOrder();

    QPointer<QHBoxLayout> m_mainLayout;
    QPointer<QHBoxLayout> m_appsLayout;
    QList<QPointer<QWidget>> m_shownButtons;
    int m_cap = 3;
    QPointer<QWidget> m_headArea;
    QPointer<QFrame> m_appsFrame;
    QPointer<QWidget> m_separator;
    QPointer<QWidget> m_stripHolder;
    QPointer<KRecentlyMoreWidget> m_moreButton;
    QPointer<QPushButton> m_moreStrip;
    QPointer<QWidget> m_rightArea;
    KRecentlyGroupMetrics m_metrics;
};
