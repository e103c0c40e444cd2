#include "images/vezuzedorudedpicturejob.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThreadPool>

// What a task shares with the job that started it: the job clears the receiver under the lock,
// so the task never posts to a receiver that is gone and a posted result finds out it is stale.
struct VEzuZedorudedPictureJob::Ticket
{
    QMutex mutex;
    QObject *receiver = nullptr;
};

VEzuZedorudedPictureJob::VEzuZedorudedPictureJob(QObject *receiver)
    : m_receiver(receiver)
{ }

VEzuZedorudedPictureJob::~VEzuZedorudedPictureJob()
{
    cancel();
}

void VEzuZedorudedPictureJob::start(QThreadPool *pool, Decode decode, Done done)
{
    cancel();
    auto ticket = std::make_shared<Ticket>();
    ticket->receiver = m_receiver;
    m_ticket = ticket;
    pool->start([ticket, decode = std::move(decode), done = std::move(done)]() {
        const QImage image = decode();
        QMutexLocker locker(&ticket->mutex);
        QObject *receiver = ticket->receiver;
        if (!receiver)
            return;
        // Posted while the receiver cannot go (its owner's cancel waits for the lock); a
        // receiver deleted before the event is delivered takes the event with it.
        QMetaObject::invokeMethod(
            receiver,
            [ticket, done, image]() {
                {
                    QMutexLocker stillWanted(&ticket->mutex);
                    if (!ticket->receiver)
                        return;
                    ticket->receiver = nullptr;
                }
                done(image);
            },
            Qt::QueuedConnection);
    });
}

void VEzuZedorudedPictureJob::cancel()
{
    if (!m_ticket)
        return;
    {
        QMutexLocker locker(&m_ticket->mutex);
        m_ticket->receiver = nullptr;
    }
    m_ticket.reset();
}

bool VEzuZedorudedPictureJob::isRunning() const
{
    if (!m_ticket)
        return false;
    QMutexLocker locker(&m_ticket->mutex);
    return m_ticket->receiver != nullptr;
}
