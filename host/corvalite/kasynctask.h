#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>
#include <QRunnable>

// A unit of background work. The scheduler runs doWork() on a pool thread, then doFinish() on
// the thread the task lives on (the GUI thread for tasks made there), where subclasses emit
// their result signals. After doFinish() the scheduler deletes the task with deleteLater().
class CORVALITE_EXPORT KAsyncTask
    : public QObject
    , public QRunnable
{
    Q_OBJECT
public:
    explicit KAsyncTask(QObject *parent = nullptr);
    ~KAsyncTask() override;

    // QRunnable entry used by the pool: the work step, then the completion step queued back
    // to the task's own thread.
    void run() final;

    bool isFinished() const;

Q_SIGNALS:
    // Emitted on the task's thread after doFinish().
    void finished();

protected:
    virtual void doWork() = 0;
    virtual void doFinish() { }

private:
    void complete();

    bool m_finished = false;
};
