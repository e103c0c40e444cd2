#include <corvalite/kasyncscheduler.h>
#include <corvalite/kasynctask.h>
#include <corvalite/kcoreapplication.h>

#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

// A task like the cache tasks: a result field filled by the work step, a signal emitted by the
// completion step.
class ProbeTask : public KAsyncTask
{
    Q_OBJECT
public:
    explicit ProbeTask(int input, QSemaphore *gate = nullptr)
        : m_input(input)
        , m_gate(gate)
    { }

    QThread *workThread = nullptr;
    QThread *finishThread = nullptr;

Q_SIGNALS:
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): moc names them.
    void resultReady(int result, QThread *workThread);

protected:
    void doWork() override
    {
        if (m_gate)
            m_gate->acquire();
        workThread = QThread::currentThread();
        m_result = m_input * 2;
    }
    void doFinish() override
    {
        finishThread = QThread::currentThread();
        Q_EMIT resultReady(m_result, workThread);
    }

private:
    int m_input;
    int m_result = 0;
    QSemaphore *m_gate;
};

class TestLiteTasks : public QObject
{
    Q_OBJECT
private slots:
    void completionRunsOnTheGuiThread()
    {
        KAsyncScheduler *scheduler = KCoreApplication::instance()->asyncScheduler();
        QVERIFY(scheduler);
        auto *task = new ProbeTask(21);
        QPointer<ProbeTask> alive(task);
        QThread *finishThread = nullptr;
        int result = 0;
        QThread *workThread = nullptr;
        connect(task, &ProbeTask::resultReady, this, [&](int value, QThread *worker) {
            result = value;
            workThread = worker;
            finishThread = QThread::currentThread();
        });
        QVERIFY(scheduler->runTask(task));
        QTRY_COMPARE(result, 42);
        QCOMPARE(finishThread, QThread::currentThread());
        QVERIFY(workThread != QThread::currentThread());
        QVERIFY(workThread);
        // The scheduler owns the task and lets it go after completion.
        QTRY_VERIFY(alive.isNull());
    }

    void workRunsInParallelWithTheEventLoop()
    {
        // The work step waits for the GUI thread to open the gate: if work ran on the GUI
        // thread, the event loop would block and nothing would complete.
        QSemaphore gate;
        auto *task = new ProbeTask(5, &gate);
        QSignalSpy spy(task, &ProbeTask::resultReady);
        QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(task));
        gate.release();
        QVERIFY(spy.wait());
        QCOMPARE(spy.first().at(0).toInt(), 10);
    }

    void manyTasksAllComplete()
    {
        KAsyncScheduler scheduler;
        int completed = 0;
        int sum = 0;
        for (int i = 1; i <= 50; ++i) {
            auto *task = new ProbeTask(i);
            connect(task, &ProbeTask::resultReady, this, [&](int value, QThread *) {
                ++completed;
                sum += value;
            });
            QVERIFY(scheduler.runTask(task));
        }
        QTRY_COMPARE(completed, 50);
        QCOMPARE(sum, 50 * 51);
    }

    void schedulerTakesTheTaskFromItsParent()
    {
        QSemaphore gate;
        auto *parent = new QObject;
        auto *task = new ProbeTask(4, &gate);
        task->setParent(parent);
        QSignalSpy spy(task, &ProbeTask::resultReady);
        QVERIFY(KCoreApplication::instance()->asyncScheduler()->runTask(task));
        delete parent; // while the work step waits at the gate
        gate.release();
        QVERIFY(spy.wait());
        QCOMPARE(spy.first().at(0).toInt(), 8);
    }

    void nullTaskIsRefused()
    {
        QVERIFY(!KCoreApplication::instance()->asyncScheduler()->runTask(nullptr));
    }

    void destroyingTheSchedulerWaitsForWork()
    {
        QSemaphore gate;
        QPointer<ProbeTask> task = new ProbeTask(1, &gate);
        {
            KAsyncScheduler scheduler;
            QVERIFY(scheduler.runTask(task));
            gate.release();
        }
        // The work step has returned; its completion is still delivered by the event loop.
        QVERIFY(task);
        QTRY_VERIFY(task.isNull());
    }
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    app.installDefaultServices();
    TestLiteTasks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litetasks.moc"
