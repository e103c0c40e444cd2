#include <corvalite/kasyncscheduler.h>
#include <corvalite/kasynctask.h>

KAsyncScheduler::KAsyncScheduler(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
}

KAsyncScheduler::~KAsyncScheduler()
{
    // Every accepted task still runs its work step: a queued cache write must not be lost.
    m_shuttingDown = true;
    m_pool.waitForDone();
}

bool KAsyncScheduler::runTask(KAsyncTask *task)
{
    if (!task)
        return false;
    if (m_shuttingDown) {
        task->deleteLater();
        return false;
    }
    // The scheduler owns the task from here: a parent deleting it while its work step runs on
    // a pool thread would pull the object from under that thread.
    task->setParent(nullptr);
    connect(task, &KAsyncTask::finished, task, &QObject::deleteLater);
    m_pool.start(task);
    return true;
}

bool KAsyncScheduler::waitForDone(int msecs)
{
    return m_pool.waitForDone(msecs);
}

QThreadPool *KAsyncScheduler::threadPool()
{
    return &m_pool;
}
