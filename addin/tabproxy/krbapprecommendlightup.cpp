/*
 * Chooses one command of the tab and flashes its checked hint with a timer. computeCandidates
 * fills the candidate list from the stored exposure records; start then takes the first eligible
 * one, books a light-up in the engagement store and starts the timer, and tick does the toggling.
 * Without computed candidates start does nothing. Commands are held through QPointer, so one
 * destroyed by a rebuild reads as null.
 */
#include "tabproxy/krbapprecommendlightup.h"

#include "base/vezuzedorudedlog.h"
#include "commands/krbapprecommendtabcommand.h"
#include "engagement/krbapprecommendengagementstore.h"
#include "engagement/krbapprecommendusage.h"
#include "tabproxy/krbapprecommendhostlookup.h"
#include "tabproxy/krbapprecommendtabconfig.h"

#include <QDate>
#include <QTimer>

namespace {
// The number is even so that the hint ends in the state it began in: six toggles are three on-off
// pairs, about 1.5 seconds at 250 ms.
const int kFlashToggles = 6;
const int kFlashIntervalMs = 250;
const int kLightUpDays = 7;
// Shared by all instances and read when a run starts.
int g_flashIntervalMs = kFlashIntervalMs;
} // namespace

KRbAppRecommendLightUp::KRbAppRecommendLightUp(QObject *parent)
    : QObject(parent)
{ }

void KRbAppRecommendLightUp::computeCandidates(KRbAppRecommendTabCommand *tabCmd)
{
    // Returns before the list is cleared, so a null tab leaves the earlier candidates in place.
    if (!tabCmd)
        return;
    m_candidates.clear();
    const QDate today = QDate::currentDate();
    const QList<KCommand *> items = rbtab::tabItems(tabCmd);
    QStringList ids;
    ids.reserve(items.size());
    for (const KCommand *command : items)
        ids.append(reportId(command));
    // Every item's record through one settings object, not one per item.
    const QHash<QString, KRbAppRecommendExposureData> records
        = KRbAppRecommendEngagementStore::loadExposureData(ids);
    for (KCommand *command : items) {
        const QString rid = reportId(command);
        if (rid.isEmpty())
            continue;
        // An id without a stored record gets a default one, whose empty cmdId makes the command a
        // candidate. A record dated the 1st qualifies again on the 8th, when daysTo reaches 7.
        const KRbAppRecommendExposureData data = records.value(rid);
        // A null date gives daysTo 0, so a record without a date never qualifies.
        if (data.cmdId.isEmpty()
            || (data.showDate.isValid() && data.showDate.daysTo(today) >= kLightUpDays))
            m_candidates.append(command);
    }
}

void KRbAppRecommendLightUp::clearCandidates()
{
    m_candidates.clear();
}

// Entries can be null when a command was destroyed after the candidates were computed.
QList<KCommand *> KRbAppRecommendLightUp::candidates() const
{
    QList<KCommand *> commands;
    for (const QPointer<KCommand> &candidate : m_candidates)
        commands.append(candidate);
    return commands;
}

void KRbAppRecommendLightUp::start(const KRbAppRecommendTabConfig &config)
{
    // A run in progress keeps its command and its count; a second start must not swap the command
    // halfway through the toggles.
    if (isRunning())
        return;
    m_litCommand = nullptr;
    if (!config.needLightUpIcon || m_candidates.isEmpty())
        return;

    // List order decides, not the lowest count: with a limit of 3 and counts of 3 and 1, the
    // second candidate is taken. Containers of the three types below are passed over.
    for (const QPointer<KCommand> &candidate : qAsConst(m_candidates)) {
        const QString rid = reportId(candidate);
        if (!candidate || rid.isEmpty() || rbtab::isType(candidate, "KxDocTemplateContainerCommand")
            || rbtab::isType(candidate, "KRbDualVLayoutListCommand")
            || rbtab::isType(candidate, "VEzuZedorudedVerticalSolutionCommand"))
            continue;
        if (KRbAppRecommendEngagementStore::lightUpCount(rid) < config.lightUpTimes) {
            m_litCommand = candidate;
            break;
        }
    }
    if (!m_litCommand)
        return;

    const QString rid = reportId(m_litCommand);
    // Counted in one locked step: another process may have flashed the same command since the
    // candidate was chosen.
    if (!KRbAppRecommendEngagementStore::takeLightUp(rid, config.lightUpTimes)) {
        vezuzedoruded::logInfo(
            QStringLiteral("KRbAppRecommendTabProxy::startLightUp, hasLightTimes reach "
                           "the limit, limit times:%1.")
                .arg(config.lightUpTimes));
        return;
    }
    vezuzedoruded::logInfo(
        QStringLiteral("KRbAppRecommendTabProxy::startLightUp, light up cmdId:%1.").arg(rid));
    // The timer is made and connected once and then reused; connecting again for each run would
    // call tick several times per timeout.
    if (!m_flashTimer) {
        m_flashTimer = new QTimer(this);
        connect(m_flashTimer, &QTimer::timeout, this, &KRbAppRecommendLightUp::tick);
    }
    // Set for every run, so that a changed interval also reaches a timer made earlier.
    m_flashTimer->setInterval(g_flashIntervalMs);
    if (!m_flashTimer->isActive())
        m_flashTimer->start();
}

void KRbAppRecommendLightUp::tick()
{
    if (!m_flashTimer)
        return;
    // Timeouts one to six toggle, and the seventh stops the timer and resets the count for the
    // next run. If the command is destroyed meanwhile, the next timeout ends the run early.
    if (m_litCommand && m_flashCount < kFlashToggles) {
        m_litCommand->setCheckedHint(!m_litCommand->checkedHint());
        ++m_flashCount;
        return;
    }
    m_flashTimer->stop();
    m_flashCount = 0;
}

void KRbAppRecommendLightUp::setFlashInterval(int ms)
{
    // Negative values become 0, which makes the timer fire as soon as the event loop is free. A
    // running timer keeps its interval.
    g_flashIntervalMs = qMax(0, ms);
}

int KRbAppRecommendLightUp::flashInterval()
{
    return g_flashIntervalMs;
}

bool KRbAppRecommendLightUp::isRunning() const
{
    return m_flashTimer && m_flashTimer->isActive();
}
