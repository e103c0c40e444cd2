#pragma once

#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>

class VEzuZedorudedImageEngine;

// Keeps one picture engine per URL and passes on their announcements.
class VEzuZedorudedImageLoader : public QObject
{
    Q_OBJECT
public:
    explicit VEzuZedorudedImageLoader(QObject *parent = nullptr);
    ~VEzuZedorudedImageLoader() override;

    // The picture's local file / decoded image; empty the first time, when the load starts.
    QString imagePath(const QString &url);
    QImage image(const QString &url);

    VEzuZedorudedImageEngine *engine(const QString &url) const;

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private:
    VEzuZedorudedImageEngine *obtainEngine(const QString &url, bool &created);

    QMap<QString, VEzuZedorudedImageEngine *> m_engines;
};
