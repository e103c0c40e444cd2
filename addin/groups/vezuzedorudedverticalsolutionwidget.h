#pragma once

#include "groups/kcoalescedlistwidget.h"
#include "groups/ksolutiongroupmetrics.h"
#include "groups/ksolutiongrouppaging.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

class KCommand;
class KListCommand;
class KSolutionGroupSkin;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The widget of a scenario solution group: the scenario's name over the skin's picture, a
// rounded frame with the app buttons of the current page, and page-up and page-down buttons
// when the scenario has more apps than a page holds. Changes to the list are coalesced into
// one rebuild of the shown buttons.
class VEzuZedorudedVerticalSolutionWidget : public KCoalescedListWidget
{
    Q_OBJECT
public:
    using SolutionMetrics = KSolutionGroupMetrics;

    VEzuZedorudedVerticalSolutionWidget(KListCommand *command, QWidget *parent);
    ~VEzuZedorudedVerticalSolutionWidget() override;

    QSize sizeHint() const override;

    // The apps frame holding buttons with these captions, one app spacing around each.
    static QSize appsFrameSize(const QWidget *themeWidget, const QStringList &captions,
                               const SolutionMetrics &metrics);

    const SolutionMetrics &metrics() const;
    int pageSize() const;
    int pageStart() const;
    QList<QWidget *> shownButtons() const;
    QWidget *tipPanel() const;
    QLabel *nameLabel() const;
    QFrame *appsFrame() const;
    QWidget *pageColumn() const;
    QWidget *spacer() const;
    QPushButton *pageUpButton() const;
    QPushButton *pageDownButton() const;
    // What a screen reader calls the group: the scenario's name, never empty.
    QString scenarioName() const;
    // "Page 2 of 3" while the group pages, else empty.
    QString pageText() const;

Q_SIGNALS:
    void pageShowChange(int idx);

protected Q_SLOTS:
    void syncCommand() override;

private Q_SLOTS:
    void onPageTurnUp();
    void onPageTurnDown();
    void onSkinChanged() override;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void buildChildren();
    int shownLimit() const override;
    void rebuildButtons() override;
    void refreshShownState() override;
    void updatePageButtons();
    void updateTabOrder();
    void turnPage(const KSolutionGroupPaging::Turn &turn);
    void announcePage();
    void applyTipBackground(const KSolutionGroupSkin &skin);

    QPointer<QHBoxLayout> m_mainLayout;
    QPointer<QHBoxLayout> m_buttonsLayout;
    QList<QPointer<QWidget>> m_shownButtons;
    int m_pageSize = 3;
    int m_pageStart = 0;
    QPointer<QWidget> m_tipPanel;
    QPointer<QFrame> m_appsFrame;
    QPointer<QWidget> m_pageColumn;
    QPointer<QWidget> m_spacer;
    QPointer<QLabel> m_nameLabel;
    QPointer<QPushButton> m_pageUp;
    QPointer<QPushButton> m_pageDown;
    SolutionMetrics m_metrics;
};
