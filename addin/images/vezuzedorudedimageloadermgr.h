#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class VEzuZedorudedImageLoader;

// What widgets talk to for pictures named by URL: ask, and when updateImage names the URL,
// ask again for the arrived picture.
class VEzuZedorudedImageLoaderMgr : public QObject
{
    Q_OBJECT
public:
    explicit VEzuZedorudedImageLoaderMgr(QObject *parent = nullptr);
    ~VEzuZedorudedImageLoaderMgr() override;

    QString imagePath(const QString &url);
    QImage image(const QString &url);

    VEzuZedorudedImageLoader *loader() const;

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private:
    QPointer<VEzuZedorudedImageLoader> m_loader;
};
