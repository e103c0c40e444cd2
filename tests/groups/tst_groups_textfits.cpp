// No cut text: every text the groups and the panel button draw fits its box whole, or elided
// where the design elides, at the scales of the ribbon, in English and Chinese and in both
// skins; a text that is very long, breaks lines or mixes right-to-left scripts stays inside
// its box and whole in the accessible name; the smallest and largest scales lay out without
// overlaps.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandwidget.h"
#include "commandstestenv.h"
#include "groups/kcoalescedlistwidget.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/krecentlymorewidget.h"
#include "groups/ksolutionappwrapperwidget.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groups/vezuzedorudedrecentlywidget.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"
#include "groupwidgettest.h"

#include <corva/kapplication.h>
#include <corva/kvexastyle.h>
#include <corva/kxmainwindow.h>

#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Brings a widget to its final state before it is measured. A KCoalescedListWidget is first waited
// on until its rebuild timer stops; for another widget the cast gives null and only the pending
// events are handled. Call it after the parent is shown and before sizeHint() is read, or the
// sizes may belong to an outdated set of children.
void settle(QWidget *widget)
{
    if (auto *group = qobject_cast<KCoalescedListWidget *>(widget))
        QTRY_VERIFY(!group->rebuildTimer()->isActive());
    // processEvents() leaves deferred deletions alone, so they are delivered by hand. Otherwise
    // children already given up with deleteLater() would still be found and reported as
    // overlapping the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rectangle of widget in ancestor's coordinates.
QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    // mapTo() requires ancestor to be a real ancestor of widget.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Every shown widget that draws text tells it fits; shown siblings never overlap and stay
// inside their parent.
void checkLayout(QWidget *root, bool textMustFit)
{
    // The search is recursive but leaves out root itself, so a root that draws its own text has to
    // be checked by the caller.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo(root) looks only at the hidden state between widget and root, so the result
        // does not depend on the window being on screen.
        if (!widget->isVisibleTo(root))
            continue;
        // A widget without a textFits property returns an invalid QVariant and is passed over
        // rather than failed.
        const QVariant fits = widget->property("textFits");
        if (textMustFit && fits.isValid()) {
            QVERIFY2(fits.toBool(),
                     qPrintable(QStringLiteral("%1 \"%2\" cuts its text")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         widget->accessibleName())));
        }
        // A missing or null iconRect means there is no icon to check.
        const QRect icon = widget->property("iconRect").toRect();
        if (!icon.isNull())
            QVERIFY(widget->rect().contains(icon));
        QWidget *parent = widget->parentWidget();
        // geometry() is in the parent's coordinates, so it is compared with the parent's rect(),
        // which starts at 0,0.
        if (parent && parent != root->parentWidget())
            QVERIFY2(parent->rect().contains(widget->geometry()),
                     qPrintable(QStringLiteral("%1 %3 runs out of its parent %2 %4")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         QString::fromLatin1(parent->metaObject()->className()))
                                    .arg(rectText(widget->geometry()), rectText(parent->rect()))));
        // Only shown widgets with the same parent are compared, as their geometries share one
        // coordinate system. Widgets that merely touch pass: x 0 to 9 beside x 10 to 19 has no
        // common pixel.
        for (QWidget *other : widgets) {
            if (other == widget || other->parentWidget() != parent || !other->isVisibleTo(root))
                continue;
            QVERIFY2(!widget->geometry().intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 %3 over %2 %4 in %5")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         QString::fromLatin1(other->metaObject()->className()))
                                    .arg(rectText(widget->geometry()), rectText(other->geometry()),
                                         QString::fromLatin1(parent->metaObject()->className()))));
        }
    }
}

} // namespace

// Both tests take the same path: put two groups and a panel button under one parent, settle the
// groups, give them their size hints, stack everything vertically and then measure. The
// application environment is shared by all rows, so whatever a row changes in it must be undone.
class TestGroupsTextFits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void groupsAtEveryScale_data();
    void groupsAtEveryScale();
    void badTexts_data();
    void badTexts();

private:
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_textfits");
};

// Qt Test runs this after each row, failed ones included. The scale factor and the skin outlive a
// row, so without the reset a dark row at scale 4 would affect the rows after it.
void TestGroupsTextFits::cleanup()
{
    KVEXAStyle::setScaleFactor(1.0);
    m_env->app()->skin()->setDarkSkin(false);
}

void TestGroupsTextFits::groupsAtEveryScale_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("maxShowCount");

    // Gives 2 languages x 6 scales x 2 skins x 2 caps = 48 rows. A cap without characters is
    // handed on as a null QString.
    for (const char *language : { "en", "zh_CN" }) {
        for (const qreal scale : { 0.5, 1.0, 1.25, 1.5, 2.0, 4.0 }) {
            for (const bool dark : { false, true }) {
                for (const char *cap : { "5", "" }) {
                    QTest::addRow("%s, scale %g, %s, %s", language, scale, dark ? "dark" : "light",
                                  *cap ? "apps shown" : "no apps shown")
                        << QString::fromLatin1(language) << scale << dark
                        << (*cap ? QString::fromLatin1(cap) : QString());
                }
            }
        }
    }
}

void TestGroupsTextFits::groupsAtEveryScale()
{
    QFETCH(QString, language);
    QFETCH(qreal, scale);
    QFETCH(bool, dark);
    QFETCH(QString, maxShowCount);

    QTranslator translator;
    // English needs no translation file. For the other language the translator is installed before
    // any widget exists, so texts looked up during construction are translated too.
    if (language != QLatin1String("en")) {
        QVERIFY(
            translator.load(QStringLiteral(ER_ADDIN_DIR "/mui/%1/vezuzedoruded.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs on every exit, including the early return of a failed check. It is declared after
    // translator and therefore removes it before it is destroyed.
    auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    KVEXAStyle::setScaleFactor(scale);
    m_env->app()->skin()->setDarkSkin(dark);
    // The texts must fit at the ribbon's scales; the ends of the range only lay out whole.
    const bool textMustFit = scale >= 1 && scale <= 2;

    QPointer<KxMainWindow> window = m_env->app()->createMainWindow();
    // Locals are destroyed in reverse order, so parent and its widgets go before the window. If
    // the window is already gone, QPointer holds null and the delete does nothing.
    auto cleanWindow = qScopeGuard([&window] { delete window.data(); });
    QWidget parent;
    auto *recently = grouptest::newGroup<VEzuZedorudedRecentlyCommand, KRecentlyAppWrapperCommand>(
        window, 7, maxShowCount);
    QWidget *recentlyWidget = recently->requestWidget(&parent, KCommand::PurposeRibbonGroup);
    QWidget *solution = grouptest::newScanningSolution(window, 5)->requestWidget(
        &parent, KCommand::PurposeRibbonGroup);
    auto *panel = new KAppPanelCommand(window, window);
    panel->setText(QStringLiteral("PDF to Word"));
    panel->setDetail(QStringLiteral("Convert a PDF into a document"));
    auto *button = new KAppPanelCommandWidget(&parent);
    button->setDefaultCommand(panel);
    parent.show();
    settle(recentlyWidget);
    settle(solution);
    // The ribbon gives each group its size hint and keeps them apart.
    recentlyWidget->resize(recentlyWidget->sizeHint());
    solution->move(0, recentlyWidget->height());
    solution->resize(solution->sizeHint());
    // bottom() is the last row inside the rectangle, hence the + 1: a group at y 100 with height
    // 80 ends at row 179, and the button starts at 180.
    button->move(0, solution->geometry().bottom() + 1);
    // Rendering runs the button's paint code before its properties are read, without waiting for a
    // paint event from the platform.
    button->grab();

    // At 1.0, 1.25, 1.5 and 2.0 the texts must fit; at 0.5 and 4.0 only icons, containment and
    // overlaps are checked.
    for (QWidget *root : { recentlyWidget, solution })
        checkLayout(root, textMustFit);
    // The button is not below either root, so checkLayout() has not covered it.
    if (textMustFit)
        QVERIFY(button->property("textFits").toBool());
    QVERIFY(button->rect().contains(button->property("iconRect").toRect()));

    // The head button keeps its arrow whole inside the head area.
    auto *group = qobject_cast<VEzuZedorudedRecentlyWidget *>(recentlyWidget);
    QVERIFY(group);
    KRecentlyMoreWidget *more = group->moreButton();
    const KRecentlyMoreWidget::Geometry g = more->geometry();
    QCOMPARE(more->size(), g.fixedSize);
    // right() is inclusive: in a group 200 wide the last allowed column is 199.
    QVERIFY(rectIn(more, group).right() <= group->width() - 1);
    // KRecentlyMoreWidget has a geometry() of its own that returns a different type, so the base
    // class version has to be named explicitly.
    QVERIFY(more->parentWidget()->rect().contains(more->QWidget::geometry()));
    if (!more->appsShown()) {
        QVERIFY(!g.arrowRect.isEmpty());
        QVERIFY(more->rect().contains(g.arrowRect));
        QVERIFY(!g.arrowRect.intersects(g.textRect));
    }
}

void TestGroupsTextFits::badTexts_data()
{
    QTest::addColumn<QString>("text");
    // One copy has 58 characters, so the text is 290 characters long.
    QTest::newRow("very long")
        << QStringLiteral("Scanning, recognising, converting and archiving contracts ").repeated(5);
    // Covers a line feed, a carriage return with line feed, and the Unicode line separator.
    QTest::newRow("line breaks") << QStringLiteral("First line\nsecond line\r\nthird\u2028fourth");
    QTest::newRow("mixed right-to-left")
        << QStringLiteral("PDF \u05E2\u05D1\u05E8\u05D9\u05EA \u0627\u0644\u0639\u0631\u0628\u064A"
                          "\u0629 Word");
}

void TestGroupsTextFits::badTexts()
{
    QFETCH(QString, text);
    QPointer<KxMainWindow> window = m_env->app()->createMainWindow();
    auto cleanWindow = qScopeGuard([&window] { delete window.data(); });
    QWidget parent;

    auto *recently = grouptest::newGroup<VEzuZedorudedRecentlyCommand, KRecentlyAppWrapperCommand>(
        window, 3, QStringLiteral("5"));
    auto *solution = grouptest::newScanningSolution(window, 3);
    // The text is set before requestWidget(), so the widgets are created with it. Index 1 is used
    // again below to find the matching button of the solution group.
    for (KListCommand *group :
         { static_cast<KListCommand *>(recently), static_cast<KListCommand *>(solution) })
        group->childAt(1)->setText(text);
    auto *panel = new KAppPanelCommand(window, window);
    panel->setText(text);
    panel->setDetail(text);
    auto *button = new KAppPanelCommandWidget(&parent);
    button->setDefaultCommand(panel);
    QWidget *recentlyWidget = recently->requestWidget(&parent, KCommand::PurposeRibbonGroup);
    QWidget *solutionWidget = solution->requestWidget(&parent, KCommand::PurposeRibbonGroup);
    parent.show();
    settle(recentlyWidget);
    settle(solutionWidget);
    recentlyWidget->resize(recentlyWidget->sizeHint());
    solutionWidget->move(0, recentlyWidget->height());
    solutionWidget->resize(solutionWidget->sizeHint());
    button->move(0, solutionWidget->geometry().bottom() + 1);
    button->grab();

    for (QWidget *root : { recentlyWidget, solutionWidget })
        checkLayout(root, true);
    const KAppPanelCommandWidget::PaintPlan plan = button->paintPlan();
    QVERIFY(button->property("textFits").toBool());
    QVERIFY(!plan.title.contains(QLatin1Char('\n')));

    // Drawn on one line, whole for a screen reader.
    auto *solutionGroup = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(solutionWidget);
    QVERIFY(solutionGroup);
    // value(1) gives null when there are fewer than two buttons, so the next check fails cleanly
    // instead of reading out of range.
    auto *app = qobject_cast<KSolutionAppWrapperWidget *>(solutionGroup->shownButtons().value(1));
    QVERIFY(app);
    // The accessible name must equal the raw text, line breaks included, although the caption
    // below may not contain a line feed.
    QCOMPARE(app->accessibleName(), text);
    QVERIFY(!app->paintPlan().caption.contains(QLatin1Char('\n')));
    // Allows the caption limit plus 6 units on each side. int() drops the fraction and + 1 makes
    // up for it: a scaled 18.75 becomes 18, then 19.
    QVERIFY(app->width() <= KSolutionAppWrapperWidget::maxCaptionWidth()
                + int(KVEXAStyle::dpiScaled(2 * 6)) + 1);
}

// This macro creates no application object; the tests use the one reached through m_env->app().
QTEST_APPLESS_MAIN(TestGroupsTextFits)
#include "tst_groups_textfits.moc"
