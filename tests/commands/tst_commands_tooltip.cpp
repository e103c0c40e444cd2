// The shared rich tooltip of the app buttons, driven as the window system drives it: tooltip,
// enter and leave events on real panel buttons, the host style's delay on real timers, and
// clicks that start apps through the host's app manager.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/kapppanelwrappercommand.h"
#include "commands/ktooltiptitlelabel.h"
#include "commandstestenv.h"
#include "groups/ksolutionappwrappercommand.h"
#include "tooltiptest.h"

#include <corva/kappcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <limits>
#include <memory>

using namespace tooltiptest;

namespace {

// A host app command that declares signals of the same names as the panel command's: the
// tooltip must not take it for one of the classes it reports for.
class LookalikeCommand : public KAppCommand
{
    Q_OBJECT
public:
    using KAppCommand::KAppCommand;

Q_SIGNALS:
    // Unnamed parameters, as in the definitions moc writes into this file.
    void postToolTipShowInfo(KCommand *);
    void postUseNowBtnClickedInfo(KCommand *, QString);
    void postLearningTipClickedInfo(KCommand *);
};

} // namespace

class TestCommandsToolTip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void shownOnlyIfStillOverTheButton_data();
    void shownOnlyIfStillOverTheButton();
    void hoverBeforeTheFirstTooltipSchedulesNothing();
    void movingIntoTheToolTipKeepsIt();
    void leavingTheButtonClosesIt();
    void secondButtonMovesItAndRewiresUseNow();
    void destroyedCommandEmitsNothing();
    void toolTipFollowsItsCommand_data();
    void toolTipFollowsItsCommand();
    void labelsFitTheirBoxes_data();
    void labelsFitTheirBoxes();
    void pictureClickTriggersThenReportsPic();
    void useNowReportsBtnThenTriggers();
    void videoClickReportsTheLearningTip();
    void signalsGoToTheCommandsClass_data();
    void signalsGoToTheCommandsClass();
    void commandOfAnotherClassGetsNoSignal_data();
    void commandOfAnotherClassGetsNoSignal();
    void layoutFollowsTheThemeAndThePictureSize();
    void pictureSizeIsBoundedAndScaled_data();
    void pictureSizeIsBoundedAndScaled();
    void missingThemeGivesADegenerateSize();
    void contractProperties();
    void useNowButtonFollowsTheSkin();
    void applicationQuitDestroysTheToolTip();

private:
    KAppPanelCommandWidget *newButton(KCommand *command, const QPoint &position);
    KAppPanelCommand *newPanel(const QString &appId);
    // Returns where the tooltip goes: under the button as it is when the event arrives.
    static QPoint hover(KAppPanelCommandWidget *button);
    static void leave(QWidget *widget);
    static void enter(QWidget *widget);
    static QPoint expectedPosition(const KAppPanelCommandWidget *button);
    static void waitPastTheDelay();
    void showFor(KAppPanelCommandWidget *button);

    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_tooltip");
    QPointer<KAppMgr> m_appMgr;
    QList<QPointer<QObject>> m_owned;
};

void TestCommandsToolTip::init()
{
    m_appMgr = newTwoAppCatalog();
}

void TestCommandsToolTip::cleanup()
{
    KVEXAStyle::setScaleFactor(1.0);
    KAppPanelCommandToolTip::destroyToolTip();
    QVERIFY(!toolTip());
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_appMgr.data();
}

KAppPanelCommandWidget *TestCommandsToolTip::newButton(KCommand *command, const QPoint &position)
{
    auto *button = new KAppPanelCommandWidget;
    m_owned.append(button);
    button->setDefaultCommand(command);
    button->move(position);
    button->show();
    return button;
}

KAppPanelCommand *TestCommandsToolTip::newPanel(const QString &appId)
{
    auto *panel = new KAppPanelCommand(nullptr, nullptr);
    m_owned.append(panel);
    panel->setAppId(appId);
    panel->setProperty("id", appId);
    panel->setText(appId);
    panel->setProperty("tipTitle", QString(QStringLiteral("Tip of ") + appId));
    panel->setProperty("tipPicName", QString(appId + QStringLiteral(".png")));
    panel->setVisible(true);
    return panel;
}

QPoint TestCommandsToolTip::hover(KAppPanelCommandWidget *button)
{
    const QPoint expected = expectedPosition(button);
    const QPoint inside(5, 5);
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    // A panel button takes every tooltip event.
    if (!QCoreApplication::sendEvent(button, &help))
        return QPoint(-1, -1);
    return expected;
}

void TestCommandsToolTip::leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

void TestCommandsToolTip::enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &event);
}

QPoint TestCommandsToolTip::expectedPosition(const KAppPanelCommandWidget *button)
{
    const int spacing = int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        nullptr, QStringLiteral("KAppPanelCommandToolTip"), QStringLiteral("toolTipSpacing"))));
    return button->mapToGlobal(button->rect().bottomLeft()) + QPoint(0, spacing);
}

// Timers of one interval and kind fire in the order they were started, so when a probe started
// now has fired, so has every tooltip timer started before it.
void TestCommandsToolTip::waitPastTheDelay()
{
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    probe.start(toolTipDelay());
    QVERIFY(fired.wait());
}

void TestCommandsToolTip::showFor(KAppPanelCommandWidget *button)
{
    const QPoint expected = hover(button);
    waitPastTheDelay();
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->pos(), expected);
}

void TestCommandsToolTip::shownOnlyIfStillOverTheButton_data()
{
    QTest::addColumn<bool>("leaveBeforeTheDelay");
    QTest::addColumn<bool>("shown");
    QTest::newRow("pointer stays on the button") << false << true;
    QTest::newRow("pointer leaves within the delay") << true << false;
}

void TestCommandsToolTip::shownOnlyIfStillOverTheButton()
{
    QFETCH(bool, leaveBeforeTheDelay);
    QFETCH(bool, shown);
    QVERIFY(toolTipDelay() > 0);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    QSignalSpy shows(panel, &KAppPanelCommand::postToolTipShowInfo);

    const QPoint expected = hover(button);
    QVERIFY(toolTip());
    QVERIFY(!toolTip()->isVisible());
    if (leaveBeforeTheDelay)
        leave(button);
    waitPastTheDelay();

    QCOMPARE(toolTip()->isVisible(), shown);
    QCOMPARE(shows.count(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(toolTip()->pos(), expected);
        QCOMPARE(shows.first().first().value<KCommand *>(), panel);
    }
}

void TestCommandsToolTip::hoverBeforeTheFirstTooltipSchedulesNothing()
{
    KAppPanelCommandWidget *button = newButton(newPanel(QStringLiteral("pdf2word")), QPoint());
    leave(button);
    KAppPanelCommandToolTip::hideToolTipLater();
    QVERIFY(!toolTip());
}

void TestCommandsToolTip::movingIntoTheToolTipKeepsIt()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);

    leave(button);
    enter(toolTip());
    waitPastTheDelay();
    QVERIFY(toolTip()->isVisible());

    // Leaving the tooltip closes it at once.
    leave(toolTip());
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::leavingTheButtonClosesIt()
{
    KAppPanelCommandWidget *button
        = newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30));
    showFor(button);
    leave(button);
    QVERIFY(toolTip()->isVisible());
    QTRY_VERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::secondButtonMovesItAndRewiresUseNow()
{
    KAppPanelCommand *first = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommand *second = newPanel(QStringLiteral("ocr"));
    KAppPanelCommandWidget *firstButton = newButton(first, QPoint(40, 30));
    KAppPanelCommandWidget *secondButton = newButton(second, QPoint(300, 200));
    showFor(firstButton);
    QCOMPARE(toolTip()->property("commandId").toString(), QStringLiteral("pdf2word"));

    QSignalSpy firstReports(first, &KAppPanelCommand::postUseNowBtnClickedInfo);
    QSignalSpy secondShows(second, &KAppPanelCommand::postToolTipShowInfo);
    leave(firstButton);
    const QPoint expected = hover(secondButton);
    QTRY_COMPARE(toolTip()->pos(), expected);
    QVERIFY(toolTip()->isVisible());
    QVERIFY(secondShows.count() >= 1);
    QCOMPARE(toolTip()->property("title").toString(), QStringLiteral("Tip of ocr"));
    QCOMPARE(toolTip()->property("commandId").toString(), QStringLiteral("ocr"));

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy secondReports(second, &KAppPanelCommand::postUseNowBtnClickedInfo);
    toolTip()->useNowButton()->click();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("ocr"));
    QCOMPARE(secondReports.count(), 1);
    QCOMPARE(firstReports.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::destroyedCommandEmitsNothing()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    delete panel;
    QVERIFY(!toolTip()->command());
    QCOMPARE(toolTip()->property("commandId").toString(), QString());

    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
    showFor(button); // the button without a command still raises the tooltip
    QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
    QVERIFY(!toolTip()->isVisible());
    QCOMPARE(launched.count(), 0);
}

void TestCommandsToolTip::toolTipFollowsItsCommand_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rebuild releases the command") << QStringLiteral("release");
    QTest::newRow("rebuild removes the button") << QStringLiteral("remove");
    QTest::newRow("button given another command") << QStringLiteral("replace");
}

void TestCommandsToolTip::toolTipFollowsItsCommand()
{
    QFETCH(QString, change);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    if (change == QLatin1String("release")) {
        // What the tab's rebuild does with the commands it no longer holds, and the group
        // with their buttons.
        panel->deleteLater();
        button->deleteLater();
    } else if (change == QLatin1String("remove")) {
        button->deleteLater();
    } else {
        button->setDefaultCommand(newPanel(QStringLiteral("ocr")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (change != QLatin1String("replace"))
        QVERIFY(!toolTip()->isVisible());

    // However it is reached, "Use Now" no longer runs the old app.
    toolTip()->show();
    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
    QVERIFY(!KAppPanelCommandToolTip::useNowFor(panel));
    QCOMPARE(launched.count(), 0);
}

void TestCommandsToolTip::labelsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("title");

    const QString plain = QStringLiteral("Tip of pdf2word");
    for (const char *language : { "en", "zh_CN" }) {
        for (const qreal scale : { 0.5, 1.0, 1.25, 1.5, 2.0, 4.0 })
            QTest::addRow("%s, scale %g", language, scale)
                << QString::fromLatin1(language) << scale << plain;
    }
    QTest::newRow("very long title")
        << QStringLiteral("en") << 1.0
        << QStringLiteral("Convert, recognise, sign and archive every scanned contract ")
               .repeated(4);
    QTest::newRow("title with line breaks")
        << QStringLiteral("en") << 1.0 << QStringLiteral("First line\nsecond line\r\nthird");
    QTest::newRow("title mixing right-to-left")
        << QStringLiteral("en") << 1.5
        << QStringLiteral("PDF \u05E2\u05D1\u05E8\u05D9\u05EA "
                          "\u0627\u0644\u0639\u0631\u0628\u064A\u0629 Word");
}

void TestCommandsToolTip::labelsFitTheirBoxes()
{
    QFETCH(QString, language);
    QFETCH(qreal, scale);
    QFETCH(QString, title);

    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(
            translator.load(QStringLiteral(ER_ADDIN_DIR "/mui/%1/vezuzedoruded.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    KVEXAStyle::setScaleFactor(scale);
    KAppPanelCommandToolTip::destroyToolTip();

    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    panel->setProperty("tipTitle", title);
    showFor(newButton(panel, QPoint(40, 30)));

    QWidget *useNow = toolTip()->findChild<QWidget *>(QStringLiteral("useNowButton"));
    QWidget *titleLabel = toolTip()->findChild<QWidget *>(QStringLiteral("titleLabel"));
    QVERIFY(useNow);
    QVERIFY(titleLabel);
    QCOMPARE(useNow, toolTip()->useNowButton());
    QCOMPARE(useNow->property("textFits").toBool(), true);
    QCOMPARE(titleLabel->property("textFits").toBool(), true);
    QVERIFY(titleLabel->property("iconRect").toRect().isNull());
    // Side by side inside the window, the title never under the button.
    const QRect window = toolTip()->rect();
    QVERIFY(window.contains(useNow->geometry()));
    QVERIFY(window.contains(titleLabel->geometry()));
    QVERIFY(!titleLabel->geometry().intersects(useNow->geometry()));
    // The title draws one line; the whole title is what a screen reader hears.
    const KToolTipTitleLabel::Layout layout = toolTip()->titleLabel()->layout();
    QVERIFY(!layout.drawnText.contains(QLatin1Char('\n')));
    QVERIFY(!layout.drawnText.contains(QLatin1Char('\r')));
    QCOMPARE(toolTip()->accessibleName(), title);
}

void TestCommandsToolTip::pictureClickTriggersThenReportsPic()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    QStringList happened;
    connect(m_appMgr->getAppRunner(), &KAppRunner::appLaunched, this,
            [&happened](const QString &appId) { happened << QStringLiteral("launch ") + appId; });
    connect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, this,
            [&happened, panel](KCommand *cmd, const QString &srcType) {
                QCOMPARE(cmd, panel);
                happened << QStringLiteral("report ") + srcType;
            });
    QSignalSpy learning(panel, &KAppPanelCommand::postLearningTipClickedInfo);
    QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
    QCOMPARE(happened,
             QStringList({ QStringLiteral("launch pdf2word"), QStringLiteral("report pic") }));
    QCOMPARE(learning.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::useNowReportsBtnThenTriggers()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    QStringList happened;
    connect(m_appMgr->getAppRunner(), &KAppRunner::appLaunched, this,
            [&happened](const QString &appId) { happened << QStringLiteral("launch ") + appId; });
    connect(panel, &KAppPanelCommand::postUseNowBtnClickedInfo, this,
            [&happened](KCommand *, const QString &srcType) {
                happened << QStringLiteral("report ") + srcType;
            });
    toolTip()->useNowButton()->click();
    QCOMPARE(happened,
             QStringList({ QStringLiteral("report btn"), QStringLiteral("launch pdf2word") }));
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::videoClickReportsTheLearningTip()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    panel->setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    panel->setProperty("hoverTipDuration", 75);
    showFor(newButton(panel, QPoint(40, 30)));
    QCOMPARE(toolTip()->property("pictureState").toString(), QStringLiteral("video"));

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy reports(panel, &KAppPanelCommand::postUseNowBtnClickedInfo);
    QSignalSpy learning(panel, &KAppPanelCommand::postLearningTipClickedInfo);
    // What a press on a video tip announces (the tip widget opens the video page itself).
    emit toolTip()->tipWidget()->widgetClicked(false);
    QCOMPARE(learning.count(), 1);
    QCOMPARE(learning.first().first().value<KCommand *>(), panel);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(launched.count(), 0);
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::signalsGoToTheCommandsClass_data()
{
    QTest::addColumn<QString>("commandClass");
    QTest::newRow("panel command") << "KAppPanelCommand";
    QTest::newRow("panel wrapper command") << "KAppPanelWrapperCommand";
    QTest::newRow("tip command") << "KAppPanelTipCommand";
    QTest::newRow("solution app button") << "KSolutionAppWrapperCommand";
}

void TestCommandsToolTip::signalsGoToTheCommandsClass()
{
    QFETCH(QString, commandClass);
    KCommand *command = nullptr;
    if (commandClass == QLatin1String("KAppPanelCommand"))
        command = new KAppPanelCommand(nullptr, nullptr);
    else if (commandClass == QLatin1String("KAppPanelWrapperCommand"))
        command = new KAppPanelWrapperCommand(nullptr, nullptr);
    else if (commandClass == QLatin1String("KAppPanelTipCommand"))
        command = new KAppPanelTipCommand(nullptr, nullptr);
    else
        command = new KSolutionAppWrapperCommand(nullptr, nullptr);
    m_owned.append(command);
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), commandClass);

    QSignalSpy shows(command, SIGNAL(postToolTipShowInfo(KCommand *)));
    QSignalSpy clicks(command, SIGNAL(postUseNowBtnClickedInfo(KCommand *, QString)));
    QSignalSpy learning(command, SIGNAL(postLearningTipClickedInfo(KCommand *)));
    QVERIFY(shows.isValid() && clicks.isValid() && learning.isValid());

    KAppPanelCommandWidget *button = newButton(command, QPoint(40, 30));
    showFor(button);
    QCOMPARE(shows.count(), 1);
    QCOMPARE(shows.first().first().value<KCommand *>(), command);
    toolTip()->useNowButton()->click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(1).toString(), QStringLiteral("btn"));
    showFor(button);
    emit toolTip()->tipWidget()->widgetClicked(false);
    QCOMPARE(learning.count(), 1);
    QCOMPARE(shows.count(), 2);
}

void TestCommandsToolTip::commandOfAnotherClassGetsNoSignal_data()
{
    QTest::addColumn<bool>("pictureTip");
    QTest::newRow("picture tip") << true;
    QTest::newRow("video tip") << false;
}

void TestCommandsToolTip::commandOfAnotherClassGetsNoSignal()
{
    QFETCH(bool, pictureTip);
    auto *command = new LookalikeCommand(nullptr, nullptr);
    m_owned.append(command);
    command->setAppId(QStringLiteral("pdf2word"));
    command->setVisible(true);
    command->setProperty("tipTitle", QStringLiteral("Lookalike"));
    if (!pictureTip)
        command->setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    QSignalSpy shows(command, &LookalikeCommand::postToolTipShowInfo);
    QSignalSpy clicks(command, &LookalikeCommand::postUseNowBtnClickedInfo);
    QSignalSpy learning(command, &LookalikeCommand::postLearningTipClickedInfo);
    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);

    // A working tooltip all the same: it shows, and its clicks start the app.
    KAppPanelCommandWidget *button = newButton(command, QPoint(40, 30));
    showFor(button);
    QCOMPARE(toolTip()->property("title").toString(), QStringLiteral("Lookalike"));
    toolTip()->useNowButton()->click();
    QCOMPARE(launched.count(), 1);
    showFor(button);
    if (pictureTip) {
        QTest::mouseClick(toolTip()->tipWidget(), Qt::LeftButton);
        QCOMPARE(launched.count(), 2);
    } else {
        emit toolTip()->tipWidget()->widgetClicked(false);
    }
    QVERIFY(!toolTip()->isVisible());
    QCOMPARE(shows.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(learning.count(), 0);
}

void TestCommandsToolTip::layoutFollowsTheThemeAndThePictureSize()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    const KAppPanelCommandToolTip::ToolTipMetrics theme = toolTip()->metrics();
    QVERIFY(theme.width > 0 && theme.picWidth > 0 && theme.margin > 0);

    auto checkLayout = [](const QSize &picture) {
        const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
        QCOMPARE(toolTip()->tipWidget()->geometry(),
                 QRect(QPoint(m.margin, m.margin + m.picTextSpacing + m.textHeight), picture));
        QCOMPARE(toolTip()->size(),
                 QSize(picture.width() + 2 * m.margin,
                       picture.height() + 2 * m.margin + m.picTextSpacing + m.textHeight));
        const QRect useNow = toolTip()->useNowButton()->geometry();
        QCOMPARE(useNow.top(), m.margin);
        QCOMPARE(useNow.left() + m.useNowBtnWidth + m.margin, toolTip()->width());
        QCOMPARE(useNow.size(),
                 QSize(m.useNowBtnWidth - 2 * m.useNowBtnBorderWidth,
                       m.useNowBtnHeight - 2 * m.useNowBtnBorderWidth));
    };
    checkLayout(QSize(theme.picWidth, theme.picHeight));

    panel->setProperty("tipPicWidth", 400);
    panel->setProperty("tipPicHeight", 250);
    leave(button);
    showFor(button);
    checkLayout(QSize(400, 250));

    // A later tooltip without a picture size keeps the last one.
    panel->setProperty("tipPicWidth", QVariant());
    panel->setProperty("tipPicHeight", QVariant());
    leave(button);
    showFor(button);
    checkLayout(QSize(400, 250));
}

void TestCommandsToolTip::pictureSizeIsBoundedAndScaled_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QSize>("picture"); // invalid: the theme's picture size
    const int max = KAppPanelCommandToolTip::maxPictureSide;
    QTest::newRow("ordinary") << 1.0 << QVariant(320) << QVariant(180) << QSize(320, 180);
    QTest::newRow("ordinary on a scaled screen")
        << 2.0 << QVariant(320) << QVariant(180) << QSize(640, 360);
    QTest::newRow("largest int on a scaled screen")
        << 2.0 << QVariant(std::numeric_limits<int>::max()) << QVariant(180) << QSize(max, 360);
    QTest::newRow("huge double") << 1.5 << QVariant(1e300) << QVariant(1e12) << QSize(max, max);
    QTest::newRow("huge text") << 1.0 << QVariant(QStringLiteral("99999999999999999999"))
                               << QVariant(100) << QSize(max, 100);
    QTest::newRow("negative") << 1.0 << QVariant(-320) << QVariant(180) << QSize();
    QTest::newRow("not a number") << 1.0 << QVariant(QStringLiteral("wide")) << QVariant(180)
                                  << QSize();
}

void TestCommandsToolTip::pictureSizeIsBoundedAndScaled()
{
    QFETCH(qreal, scale);
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(QSize, picture);
    KVEXAStyle::setScaleFactor(scale);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    panel->setProperty("tipPicWidth", width);
    panel->setProperty("tipPicHeight", height);
    hover(newButton(panel, QPoint(40, 30)));

    const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
    const KAppPanelCommandToolTip::ToolTipMetrics theme
        = KAppPanelCommandToolTip::ToolTipMetrics::fromTheme(nullptr);
    if (!picture.isValid())
        picture = QSize(theme.picWidth, theme.picHeight);
    QCOMPARE(QSize(m.picWidth, m.picHeight), picture);
    QCOMPARE(toolTip()->tipWidget()->size(), picture);
    QCOMPARE(toolTip()->width(), picture.width() + 2 * m.margin);
    QTRY_VERIFY(toolTipVisible());
}

void TestCommandsToolTip::missingThemeGivesADegenerateSize()
{
    KAppSkin *skin = m_env->app()->skin();
    const QString package = QStringLiteral("vezuzedoruded");
    const QString path = skin->subPackagePath(package);
    skin->removeSubPackage(package);
    auto restore = qScopeGuard([&] { skin->addSubPackage(package, path); });

    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
    QCOMPARE(QSize(m.width, m.height), QSize(0, 0));
    QCOMPARE(toolTip()->tipWidget()->size(), QSize(0, 0));
    toolTip()->repaint();

    // A picture size still gives a tooltip of just the picture.
    panel->setProperty("tipPicWidth", 200);
    panel->setProperty("tipPicHeight", 100);
    leave(button);
    showFor(button);
    QCOMPARE(toolTip()->tipWidget()->geometry(), QRect(0, 0, 200, 100));
    QCOMPARE(toolTip()->size(), QSize(200, 100));
    toolTip()->repaint();
    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
}

void TestCommandsToolTip::contractProperties()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "KAppPanelCommandToolTip") == 0)
            found = widget;
    }
    QCOMPARE(found, toolTip());
    QVERIFY(found->windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(found->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(found->property("title").toString(), QStringLiteral("Tip of pdf2word"));
    QCOMPARE(found->property("commandId").toString(), QStringLiteral("pdf2word"));
    QCOMPARE(found->property("pictureState").toString(), toolTip()->tipWidget()->pictureState());
    QVERIFY(!found->property("pictureState").toString().isEmpty());
    QCOMPARE(toolTip()->useNowButton()->text(), QStringLiteral("Use Now"));
}

void TestCommandsToolTip::useNowButtonFollowsTheSkin()
{
    KAppSkin *skin = m_env->app()->skin();
    auto restore = qScopeGuard([skin] { skin->setDarkSkin(false); });
    showFor(newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30)));
    const auto themeColour = [] {
        const QColor c = KDrawHelpFunc::getColorFromTheme(
            nullptr, QStringLiteral("KAppPanelCommandToolTip"), QStringLiteral("useNowBtnColor"));
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alpha());
    };
    const QString light = themeColour();
    QVERIFY(toolTip()->useNowButton()->styleSheet().contains(light));

    skin->setDarkSkin(true);
    const QString dark = themeColour();
    QVERIFY(dark != light);
    QVERIFY2(toolTip()->useNowButton()->styleSheet().contains(dark),
             qPrintable(toolTip()->useNowButton()->styleSheet()));
}

void TestCommandsToolTip::applicationQuitDestroysTheToolTip()
{
    KAppPanelCommandWidget *button
        = newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30));
    showFor(button);
    QPointer<QWidget> window = toolTip();
    QPointer<QWidget> tipWidget = toolTip()->tipWidget();

    // What QCoreApplication::exec() emits when the event loop ends.
    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    QVERIFY(!window);
    QVERIFY(!tipWidget);
    QVERIFY(!toolTip());

    // The next hover makes a fresh one.
    showFor(button);
}

QTEST_APPLESS_MAIN(TestCommandsToolTip)
#include "tst_commands_tooltip.moc"
