/*
 * Mirrors a list command's sub-commands and decides how each insertion or removal reaches the
 * buttons. The list's signals, connected in onCommandConnected, update m_subCommands first and
 * then go through afterListChange, which either starts the timer for rebuildButtons or calls
 * refreshShownState at once. Subclasses supply both of those and the limit that chooses between
 * them.
 */
#include "groups/kcoalescedlistwidget.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/klistcommand.h>

#include <QTimer>

#include <algorithm>

namespace {
constexpr int kRebuildDelayMs = 200;
int g_rebuildDelayMs = kRebuildDelayMs;
} // namespace

KCoalescedListWidget::KCoalescedListWidget(KListCommand *command, QWidget *parent)
    : KCommandWidgetBridge<QWidget>(command, parent)
    , m_rebuildTimer(new QTimer(this))
{
    m_rebuildTimer->setSingleShot(true);
    // The delay is read here once, so a later setRebuildDelay leaves this timer as it is.
    m_rebuildTimer->setInterval(g_rebuildDelayMs);
    connect(m_rebuildTimer, &QTimer::timeout, this, &KCoalescedListWidget::rebuildButtons);

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (command) {
        connect(command, &KCommand::changed, this, &KCoalescedListWidget::syncCommand);
        connect(command, &QObject::destroyed, this, &KCoalescedListWidget::onCommandDestroyed);
    }
    if (KApplication *app = KApplication::instance()) {
        if (KAppSkin *skin = app->skin())
            connect(skin, &KAppSkin::skinChanged, this, &KCoalescedListWidget::onSkinChanged);
        app->addScreenModeChangeWidget(this);
    }
}

KCoalescedListWidget::~KCoalescedListWidget() = default;

const QTimer *KCoalescedListWidget::rebuildTimer() const
{
    return m_rebuildTimer;
}

void KCoalescedListWidget::setRebuildDelay(int ms)
{
    g_rebuildDelayMs = qMax(0, ms);
}

int KCoalescedListWidget::rebuildDelay()
{
    return g_rebuildDelayMs;
}

void KCoalescedListWidget::scheduleRebuild()
{
    // A running timer isn't restarted: at 200 ms, changes at 0, 50 and 150 ms share one rebuild
    // due at 200, and steady changes can't postpone it.
    if (!m_rebuildTimer->isActive())
        m_rebuildTimer->start();
}

void KCoalescedListWidget::afterListChange(int idx)
{
    const int limit = shownLimit();
    // With a limit of 5, removing index 5 of 6 leaves the first five alone and only refreshes;
    // removing index 4 pulls a new command into view and rebuilds.
    if (m_subCommands.size() >= limit && idx >= limit)
        refreshShownState();
    else
        scheduleRebuild();
}

void KCoalescedListWidget::onCommandInserted(int idx, KCommand *cmd)
{
    if (!cmd)
        return;
    m_subCommands.insert(std::clamp(idx, 0, int(m_subCommands.size())), cmd);
    afterListChange(idx);
}

void KCoalescedListWidget::onCommandRemoved(int idx, bool)
{
    if (idx >= 0 && idx < m_subCommands.size())
        m_subCommands.removeAt(idx);
    afterListChange(idx);
}

void KCoalescedListWidget::onCommandConnected()
{
    KListCommand *cmd = command();
    if (!cmd)
        return;
    connect(cmd, &KListCommand::subCommandInsert, this, &KCoalescedListWidget::onCommandInserted);
    connect(cmd, &KListCommand::subCommandRemove, this, &KCoalescedListWidget::onCommandRemoved);
}
