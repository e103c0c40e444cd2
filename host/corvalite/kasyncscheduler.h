#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QThreadPool>

class KAsyncTask;

// Runs handed tasks on its own thread pool. It takes ownership of every task it accepts and
// deletes it after the completion step (a parent the task had is dropped). Destruction waits for
// the work steps of every accepted task; their completion steps still arrive through the event
// loop.
class CORVALITE_EXPORT KAsyncScheduler : public QObject
{
    Q_OBJECT
public:
    explicit KAsyncScheduler(QObject *parent = nullptr);
    ~KAsyncScheduler() override;

    // Starts the task; false (and the task is deleted) when the task is null or the
    // scheduler is shutting down.
    bool runTask(KAsyncTask *task);

    // Blocks until every started work step has returned. Completion steps still run from the
    // event loop afterwards.
    bool waitForDone(int msecs = -1);

    QThreadPool *threadPool();

private:
    QThreadPool m_pool;
    bool m_shuttingDown = false;
};
