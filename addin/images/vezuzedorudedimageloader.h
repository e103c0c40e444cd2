#pragma once

#include "images/vezuzedorudedpicturebudget.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

class VEzuZedorudedImageEngine;

// Keeps one picture engine per URL and passes on their announcements. The decoded pictures
// share one budget: when a shown picture takes it past its limit, the engines of the pictures
// shown longest ago are released, their decoded picture and bytes with them; a released
// picture asked for again is read from the cache anew, as on its first request.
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

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private:
    VEzuZedorudedImageEngine *obtainEngine(const QString &url, bool &created);
    void release(const QString &url);

    QMap<QString, VEzuZedorudedImageEngine *> m_engines;
    VEzuZedorudedPictureBudget m_budget;
    // Released engines whose deletion waits for the event loop: one may be the sender of the
    // announcement being handled.
    QVector<QPointer<VEzuZedorudedImageEngine>> m_released;
};
