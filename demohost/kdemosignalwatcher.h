#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a signal of the event loop, so that Ctrl+C still ends the
// demo host the way the suite ends: exit messages to the add-in, windows closed, outputs kept.
// Nothing is watched on Windows, where the console's Ctrl+C ends the process as before.
class KDemoSignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit KDemoSignalWatcher(QObject *parent = nullptr);
    ~KDemoSignalWatcher() override;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};
