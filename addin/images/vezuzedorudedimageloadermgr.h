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

    // The process-wide manager the widgets share: made on first use while an application
    // object exists (null without one), deleted on the application's quit or when the module
    // unloads.
    static VEzuZedorudedImageLoaderMgr *instance();

    QString imagePath(const QString &url);
    // The picture decoded for the size it is shown at (see decodePicture); an invalid size
    // gives it as it is.
    QImage image(const QString &url, const QSize &shown = QSize());

    // A widget starts or stops showing the picture of url (see VEzuZedorudedImageLoader).
    void pictureShown(const QString &url);
    void pictureHidden(const QString &url);

    VEzuZedorudedImageLoader *loader() const;

public Q_SLOTS:
    // Deletes the process-wide manager; the next instance() makes a new one.
    void term();

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private:
    QPointer<VEzuZedorudedImageLoader> m_loader;
};
