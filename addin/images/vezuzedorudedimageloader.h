#pragma once

#include "images/vezuzedorudedpicturebudget.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QVector>

class VEzuZedorudedImageEngine;

// Keeps one picture engine per URL and passes on their announcements. The decoded pictures
// share one budget: when a shown picture takes it past its limit, the engines of the pictures
// shown longest ago are released, their decoded picture and bytes with them; a released
// picture asked for again is read from the cache anew, as on its first request. Pictures that
// decode slowly are checked when downloaded and decoded for their tips on the loader's own
// threads, which it waits for when it goes: the loader ends when the module unloads, and no task
// may then still run the module's code.
//
// Widgets say which pictures they show (pictureShown / pictureHidden, in pairs). The engine of a
// stored picture that the last of them stopped showing is released at the next turn of the
// event loop (a tip that moves from one button to the next hides and shows in one turn);
// pictures nobody ever said they show are left to the budget alone.
class VEzuZedorudedImageLoader : public QObject
{
    Q_OBJECT
public:
    explicit VEzuZedorudedImageLoader(QObject *parent = nullptr);
    ~VEzuZedorudedImageLoader() override;

    // The picture's local file / decoded image; empty the first time, when the load starts.
    QString imagePath(const QString &url);
    QImage image(const QString &url, const QSize &shown = QSize());

    qint64 decodedBytes() const { return m_budget.total(); }
    qint64 decodedBudget() const { return m_budget.limit(); }
    void setDecodedBudget(qint64 bytes) { m_budget.setLimit(bytes); }

    VEzuZedorudedImageEngine *engine(const QString &url) const;

    void pictureShown(const QString &url);
    void pictureHidden(const QString &url);
    int viewerCount(const QString &url) const { return m_viewers.value(url); }

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private:
    VEzuZedorudedImageEngine *obtainEngine(const QString &url, bool &created);
    void release(const QString &url);
    void releaseIfUnshown(const QString &url);

    QMap<QString, VEzuZedorudedImageEngine *> m_engines;
    VEzuZedorudedPictureBudget m_budget;
    // Released engines whose deletion waits for the event loop: one may be the sender of the
    // announcement being handled.
    QVector<QPointer<VEzuZedorudedImageEngine>> m_released;
    QThreadPool m_decoders;
    QHash<QString, int> m_viewers;
};
