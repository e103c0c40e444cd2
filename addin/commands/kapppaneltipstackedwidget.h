#pragma once

#include <corva/kenterevent.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class KAppTipVideoOverlay;
class QLabel;
class QMovie;
class QStackedLayout;
class VEzuZedorudedImageLoaderMgr;

// The tip area of the rich tooltip: the hovered app's still or animated picture, and for a
// video tip a veil, a play badge and the video's length over it. A click on a video tip opens
// the video page in the host's page browser.
class KAppPanelTipStackedWidget : public QWidget
{
    Q_OBJECT
    // "placeholder", "still", "animated" or "video" (a tip with a link, whatever its picture).
    Q_PROPERTY(QString pictureState READ pictureState)
    // The placeholder picture shown: "loading" while the picture may still come, "unavailable"
    // once it cannot be had; empty while a picture shows.
    Q_PROPERTY(QString placeholder READ placeholder)
public:
    explicit KAppPanelTipStackedWidget(QWidget *parent = nullptr);
    ~KAppPanelTipStackedWidget() override;

    void setTipInfo(const QString &picName, const QString &link, int duration);
    void refreshTip();

    QString pictureState() const;
    QString placeholder() const;
    // What a screen reader hears of the tip: still picture, animation, or video and its length.
    QString accessibleText() const;

    // "mm:ss" of a video length in seconds (hours are dropped); empty when not positive.
    static QString durationText(int seconds);
    // What the page-browser launcher is started with for a video address.
    static QStringList pageBrowserArguments(const QString &link, bool independentMode,
                                            const QString &shortAppName);

Q_SIGNALS:
    // funcSrc: true for a picture tip (the app is started), false for a video tip.
    void widgetClicked(bool funcSrc);

public Q_SLOTS:
    void onLearningTipBtnClicked();
    void onLoadIconFinished(const QString &iconName);

private Q_SLOTS:
    void onPictureLoadFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(KEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initUi();
    // Tells the manager which picture this widget shows now (none while hidden), so that one
    // no widget shows can be released.
    void viewPicture(const QString &name);
    void refreshPicture();
    enum class Placeholder { Loading, Unavailable };
    void showPlaceholder(Placeholder kind);
    // The placeholder for a picture the manager has not given (yet).
    Placeholder missingPicture();
    void refreshMovie();
    void refreshStill();
    void setPicturePixmap(const QPixmap &pixmap, const QString &key);
    int themeMetric(const char *key) const;

    QString m_picName;
    QString m_link;
    int m_duration = 0;

    QPointer<VEzuZedorudedImageLoaderMgr> m_imageMgr;
    QString m_viewedPicture;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_movieLabel = nullptr;
    QLabel *m_pictureLabel = nullptr;

    // What the picture label shows, so a refresh on every paint of the tooltip sets nothing
    // that is already shown (each change repaints the tooltip, which refreshes again).
    QString m_pictureKey;
    QString m_pictureState;
    QString m_placeholder;
    // The manager announced the current picture: a picture still missing then will not come.
    bool m_pictureAnnounced = false;
    bool m_hovered = false;
    std::unique_ptr<KAppTipVideoOverlay> m_videoOverlay;
};
