#pragma once

#include <corvalite/kasynctask.h>

#include <QByteArray>
#include <QString>

// A task on one cache entry: the path of its cache file and the entry's payload, the one to
// store or the one read. The scheduler runs the work step off the GUI thread; execute() runs
// it on the calling thread, for callers that already are off the GUI thread.
class KCacheTask : public KAsyncTask
{
    Q_OBJECT
public:
    ~KCacheTask() override;

    QString path() const;
    QByteArray data() const;

    void execute();

protected:
    KCacheTask(const QString &path, const QByteArray &data, QObject *parent);

    void setData(const QByteArray &data);

private:
    QString m_path;
    QByteArray m_data;
};
