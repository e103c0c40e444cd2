#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QObject;
class QThreadPool;

// One picture decode on a thread pool, its result handed to a receiver on the receiver's
// thread. Whoever owns the job cancels it, or lets it go, when the result is no longer wanted
// or the receiver goes: from then on the result is dropped, whether the decode still runs or has
// already posted it. The pool's owner waits for the pool before the module's code may go.
class VEzuZedorudedPictureJob
{
public:
    using Decode = std::function<QImage()>;
    using Done = std::function<void(const QImage &)>;

    explicit VEzuZedorudedPictureJob(QObject *receiver);
    ~VEzuZedorudedPictureJob();

    VEzuZedorudedPictureJob(const VEzuZedorudedPictureJob &) = delete;
    VEzuZedorudedPictureJob &operator=(const VEzuZedorudedPictureJob &) = delete;

    // Drops the job in flight and runs decode on pool; done gets its result on the receiver's
    // thread unless the job is dropped first.
    void start(QThreadPool *pool, Decode decode, Done done);
    void cancel();
    // Started, and its result neither handed over nor dropped.
    bool isRunning() const;

private:
    struct Ticket;

    QObject *m_receiver = nullptr;
    std::shared_ptr<Ticket> m_ticket;
};
