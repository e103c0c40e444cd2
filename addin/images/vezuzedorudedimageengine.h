#pragma once

#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QString>

class VEzuZedorudedImageConfig;

// Turns one picture URL into a local file and a decoded image through its configuration
// model, and announces with updateImage(url) when the picture is there.
class VEzuZedorudedImageEngine
    : public QObject
    , public QImageReader
{
    Q_OBJECT
public:
    VEzuZedorudedImageEngine(const QString &url, const QString &name, QObject *parent = nullptr);
    ~VEzuZedorudedImageEngine() override;

    // Starts the picture's load, or repeats the finished one's signals.
    void load();

    QString url() const;
    QString name() const;
    QString imagePath() const;
    QImage image() const;
    VEzuZedorudedImageConfig *config() const;

Q_SIGNALS:
    void updateImage(const QString &strUrl);

private Q_SLOTS:
    void onDataFilePathReady();

private:
    VEzuZedorudedImageConfig *m_config = nullptr;
    QString m_url;
    QString m_name;
    QImage m_image;
    QString m_path;
};
