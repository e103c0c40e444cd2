/*
 * Turns file change notices into checked records. A change only restarts the settle timer; when
 * that runs out, readNow() makes sure the file is still there and watched, reads it, checks its
 * shape and emits one signal with the outcome. An empty m_path means nothing is followed.
 */
#include "kdemorecordwatcher.h"

#include "kdemojsonfile.h"
#include "kdemorecordshape.h"

#include <QFileInfo>

KDemoRecordWatcher::KDemoRecordWatcher(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &KDemoRecordWatcher::onFileChanged);
    connect(&m_settle, &QTimer::timeout, this, &KDemoRecordWatcher::readNow);
}

bool KDemoRecordWatcher::watch(const QString &path, QString *error)
{
    // Comes first, so a failed call leaves nothing followed, not even the earlier file.
    stop();
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    m_path = info.absoluteFilePath();
    if (!m_watcher.addPath(m_path)) {
        *error = QStringLiteral("%1: the file cannot be watched").arg(path);
        m_path.clear();
        return false;
    }
    // Emits its signal before watch() returns, so receivers must be connected beforehand.
    readNow();
    return true;
}

void KDemoRecordWatcher::stop()
{
    m_settle.stop();
    // Qt prints a warning when removePaths() gets an empty list.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_path.clear();
}

bool KDemoRecordWatcher::isWatching() const
{
    return !m_path.isEmpty();
}

QString KDemoRecordWatcher::path() const
{
    return m_path;
}

void KDemoRecordWatcher::setSettleInterval(int ms)
{
    m_settle.setInterval(ms);
}

void KDemoRecordWatcher::onFileChanged()
{
    // Starting a running timer begins its interval again: with 300 ms, changes at 0, 100 and 250
    // ms lead to one read at about 550 ms.
    m_settle.start();
}

void KDemoRecordWatcher::readNow()
{
    if (m_path.isEmpty())
        return;
    if (!QFileInfo::exists(m_path)) {
        // Copied because stop() clears m_path before the message is built.
        const QString path = m_path;
        stop();
        emit watchStopped(QStringLiteral("%1: the file was removed").arg(path));
        return;
    }
    // A save that replaces the file (write elsewhere, rename over it) ends the kernel's watch
    // of the old file, so the new one is watched again here.
    if (!m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);

    QJsonObject record;
    QString problem;
    if (!KDemoJsonFile::readObject(m_path, &record, &problem)) {
        emit recordRejected(problem);
        return;
    }
    if (!KDemoRecordShape::check(record, &problem)) {
        // The shape check names only a place inside the record, so the file is put in front here.
        emit recordRejected(QStringLiteral("%1: %2").arg(m_path, problem));
        return;
    }
    emit recordRead(record);
}
