#include <corvalite/kasynctask.h>

#include <QMetaObject>

KAsyncTask::KAsyncTask(QObject *parent)
    : QObject(parent)
{
    // The scheduler deletes the task on its own thread once the completion step has run; the
    // pool must not delete a QObject from a worker thread.
    setAutoDelete(false);
}

KAsyncTask::~KAsyncTask() = default;

void KAsyncTask::run()
{
    doWork();
    QMetaObject::invokeMethod(this, &KAsyncTask::complete, Qt::QueuedConnection);
}

bool KAsyncTask::isFinished() const
{
    return m_finished;
}

void KAsyncTask::complete()
{
    doFinish();
    m_finished = true;
    Q_EMIT finished();
}
