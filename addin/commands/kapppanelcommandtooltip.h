#pragma once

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
    // Theme hints of the class "KAppPanelCommandToolTip", scaled; read when the window is made.
    // The "Use Now" button's size grows to what its label needs in the widget's font.
    struct ToolTipMetrics
    {
        int width = 0;
        int height = 0;
        int margin = 0;
        int picWidth = 0;
        int picHeight = 0;
        int borderRadius = 0;
        int borderGraphicsEffect = 0;
        int picTextSpacing = 0;
        int textHeight = 0;
        int useNowBtnWidth = 0;
        int useNowBtnHeight = 0;
        int useNowBtnBorderWidth = 0;
        int useNowBtnBorderRadius = 0;

        static ToolTipMetrics fromTheme(const QWidget *widget);
    };

    struct ToolTipGeometry
    {
        QSize size;
        QRect titleRect;
        QRect useNowRect;
        QRect tipRect;
    };

    // The longest picture side taken from a button, in pixels before and after scaling.
    static constexpr int maxPictureSide = 4096;
    // side bounded to [0, maxPictureSide]; not a number gives 0.
    static int boundedPictureSide(qreal side);

    // A picture size with both sides positive replaces the picture size of m and resizes the
    // tooltip around it; otherwise m is kept as it is.
    static ToolTipMetrics withPictureSize(ToolTipMetrics m, int picWidth, int picHeight);
    static ToolTipGeometry toolTipGeometry(const ToolTipMetrics &m);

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
    ToolTipMetrics metrics() const;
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
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    KAppPanelCommandToolTip();

    void serve(KCommand *command, KToolButton *button);
    bool buttonStillServed() const;
    void applyGeometry();
    void applyUseNowStyle();
    void scheduleTimeout();

    ToolTipMetrics m_metrics;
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
