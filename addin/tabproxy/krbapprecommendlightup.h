#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class KCommand;
class KRbAppRecommendTabCommand;
class QTimer;
struct KRbAppRecommendTabConfig;

// Draws the eye to one command of a freshly built tab that the user has not seen lately: the
// candidates are the commands never shown or not shown for a week, and the first of them still
// under its light-up limit flashes its checked hint three times when the tab comes to the front.
class KRbAppRecommendLightUp : public QObject
{
    Q_OBJECT
public:
    explicit KRbAppRecommendLightUp(QObject *parent);

    void computeCandidates(KRbAppRecommendTabCommand *tabCmd);
    void clearCandidates();
    bool hasCandidates() const { return !m_candidates.isEmpty(); }
    QList<KCommand *> candidates() const;

    void start(const KRbAppRecommendTabConfig &config);
    // One step of the flash run; the run ends on the step after the last toggle.
    void tick();

    bool isRunning() const;
    KCommand *litCommand() const { return m_litCommand; }
    int flashCount() const { return m_flashCount; }

    // The time between two toggles of flash runs started from now on (250 ms unless set), so
    // that tests need not wait out the real flash.
    static void setFlashInterval(int ms);
    static int flashInterval();

private:
    QList<QPointer<KCommand>> m_candidates;
    QPointer<KCommand> m_litCommand;
    QTimer *m_flashTimer = nullptr;
    int m_flashCount = 0;
};
