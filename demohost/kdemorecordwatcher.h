#pragma once

#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

// Follows one record file while an author edits it: every save is read once the writes have
// settled, and a record that reads and has the record's shape is announced; anything else is
// reported and the last good record stays in use.
class KDemoRecordWatcher : public QObject
{
    Q_OBJECT
public:
    // Editors write a file in several steps (truncate, write, rename over it); reading only
    // after this quiet time sees the finished file once.
    static constexpr int kSettleMs = 300;

    explicit KDemoRecordWatcher(QObject *parent = nullptr);

    // Starts following path (replacing a file followed before) and reads it at once, so the
    // first recordRead or recordRejected comes from this call. False with error when the file
    // cannot be followed at all.
    bool watch(const QString &path, QString *error);
    void stop();
    bool isWatching() const;
    QString path() const;
    void setSettleInterval(int ms);

Q_SIGNALS:
    void recordRead(const QJsonObject &record);
    // problem reads "<file>: <what is wrong>".
    void recordRejected(const QString &problem);
    void watchStopped(const QString &reason);

private:
    void onFileChanged();
    void readNow();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
};
