#pragma once

#include "commands/ktooltipmetrics.h"

#include <corva/kenterevent.h>

#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class KAppPanelTipStackedWidget;
class KCommand;
class KToolButton;
class KToolTipTitleLabel;
class KUseNowButton;
class QPushButton;

// The rich tooltip of the app buttons: one window for the whole process, placed under the
// hovered button, with the app's title, a "Use Now" button and the picture or video tip below.
// Buttons hand it their data; after the host's tooltip delay it decides whether to show, move
// or hide, and it stays open while the pointer is over the button or over the tooltip itself.
// What the user does with it is announced through the signals of the served command. It
// follows its command: when the command or the button that asked for it goes, it hides, and
// "Use Now" runs the command only while that button still shows it.
class KAppPanelCommandToolTip : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title)
    // The served command's "id", empty when none is served.
    Q_PROPERTY(QString commandId READ commandId)
    Q_PROPERTY(QString pictureState READ pictureState)
public:
    using ToolTipMetrics = KToolTipMetrics;
    using ToolTipGeometry = KToolTipGeometry;
    static constexpr int maxPictureSide = KToolTipMetrics::maxPictureSide;

    // duration in seconds; picWidth and picHeight already scaled; delay in milliseconds.
    // button is the button asking for command's tooltip, if any.
    static void showToolTip(const QString &title, const QString &picName,
                            const QString &hoverTipLink, int duration, int picWidth, int picHeight,
                            const QPoint &anchor, int delay, KCommand *command,
                            KToolButton *button = nullptr);
    // The pointer left the button: after the delay the tooltip hides unless the pointer is
    // over it. Does nothing before the first tooltip.
    static void hideToolTipLater();
    // The tooltip serves cmd (shown or about to show): it hides now. False when it serves
    // another command or none.
    static bool hideToolTipFor(const KCommand *cmd);
    // The tooltip shows for cmd: does what its "Use Now" button does. False otherwise.
    static bool useNowFor(const KCommand *cmd);

    // The shared window; null before the first tooltip and after destroyToolTip().
    static KAppPanelCommandToolTip *instance();
    // Deletes the shared window and its tip widget; the next tooltip makes a fresh one.
    static void destroyToolTip();

    ~KAppPanelCommandToolTip() override;

    QString title() const;
    QString commandId() const;
    QString pictureState() const;
    KCommand *command() const;
    KToolTipMetrics metrics() const;
    QPushButton *useNowButton() const;
    KToolTipTitleLabel *titleLabel() const;
    // Whether the served command is still the one of the button that asked for the tooltip.
    bool servesLiveCommand() const;
    KAppPanelTipStackedWidget *tipWidget() const;

public Q_SLOTS:
    void onUseNowBtnClicked();
    void onTipPicClicked(bool funcSrc);
    void onDelayTooltipTimeout();
    void onCmdDestroyed();
    void onButtonGone();

protected:
    void enterEvent(KEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    KAppPanelCommandToolTip();

    void serve(KCommand *command, KToolButton *button);
    bool buttonStillServed() const;
    void applyGeometry();
    void applyUseNowStyle();
    void scheduleTimeout();

    KToolTipMetrics m_metrics;
    KUseNowButton *m_useNowButton = nullptr;
    KToolTipTitleLabel *m_titleLabel = nullptr;
    KAppPanelTipStackedWidget *m_tipWidget = nullptr;
    QPointer<KCommand> m_command;
    QPointer<KToolButton> m_button;
    bool m_followsButton = false;
    QMetaObject::Connection m_destroyedConnection;
    QMetaObject::Connection m_buttonConnection;
    bool m_overButton = false;
    bool m_overToolTip = false;
    int m_delay = 0;
    QString m_title;
    QPoint m_anchor;
};
