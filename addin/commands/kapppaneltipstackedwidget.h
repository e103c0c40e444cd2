#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMovie;
class QStackedLayout;

// The tip area of the rich tooltip: the hovered app's still or animated picture, and for a
// video tip a veil, a play badge and the video's length over it. A click on a video tip opens
// the video page in the host's page browser.
class KAppPanelTipStackedWidget : public QWidget
{
    Q_OBJECT
    // "placeholder", "still", "animated" or "video" (a tip with a link, whatever its picture).
    Q_PROPERTY(QString pictureState READ pictureState)
public:
    explicit KAppPanelTipStackedWidget(QWidget *parent = nullptr);
    ~KAppPanelTipStackedWidget() override;

    void setTipInfo(const QString &picName, const QString &link, int duration);
    void refreshTip();

    QString pictureState() const;

Q_SIGNALS:
    // funcSrc: true for a picture tip (the app is started), false for a video tip.
    void widgetClicked(bool funcSrc);

public Q_SLOTS:
    void onLearningTipBtnClicked();
    void onLoadIconFinished(QString iconName);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_picName;
    QString m_link;
    int m_duration = 0;
};
