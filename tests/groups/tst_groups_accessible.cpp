// What a screen reader finds on the tabs that the bundled records build: every widget placed
// on the tab that takes the focus or groups others answers with a fitting role and a name, and
// the app buttons with the description their record gives.

#include "groups/kcoalescedlistwidget.h"
#include "tabproxytestenv.h"

#include <corva/krbtabcontent.h>
#include <corva/ktoolbutton.h>

#include <QAccessible>
#include <QDateTime>
#include <QTimer>
#include <QtTest>

using namespace tabtest;

namespace {

// The roles expected of the add-in's own widgets; other widgets need only a role and a name.
QAccessible::Role expectedRole(const QWidget *widget)
{
    if (widget->inherits("VEzuZedorudedVerticalSolutionWidget")
        || widget->inherits("VEzuZedorudedRecentlyWidget"))
        return QAccessible::Grouping;
    if (widget->inherits("QAbstractButton"))
        return QAccessible::Button;
    return QAccessible::NoRole;
}

bool placesForTheReader(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) || expectedRole(widget) != QAccessible::NoRole;
}

QJsonArray examplesCatalog()
{
    QFile file(QStringLiteral(ER_SOURCE_DIR "/examples/apps.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example catalog");
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace

class TestGroupsAccessible : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyPlacedWidgetIsNamed_data();
    void everyPlacedWidgetIsNamed();

private:
    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
};

void TestGroupsAccessible::initTestCase()
{
    m_host.reset(new Host);
    m_host->appMgr()->loadCatalog(examplesCatalog());
    m_host->appMgr()->setLoaded();
}

void TestGroupsAccessible::cleanup()
{
    delete m_proxy;
    delete m_window;
}

void TestGroupsAccessible::everyPlacedWidgetIsNamed_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("recordFile");
    // Whether the record describes some of its apps (the preset groups describe none).
    QTest::addColumn<bool>("describes");
    QTest::newRow("writer") << "vexa"
                            << "vexa.json" << true;
    QTest::newRow("spreadsheet") << "celo"
                                 << "celo.json" << true;
    QTest::newRow("presentation") << "slidu"
                                  << "slidu.json" << true;
    QTest::newRow("preset fallback") << "vexa"
                                     << "preset-fallback.json" << false;
}

void TestGroupsAccessible::everyPlacedWidgetIsNamed()
{
    QFETCH(QString, appName);
    QFETCH(QString, recordFile);
    QFETCH(bool, describes);

    resetHome();
    QCoreApplication::setApplicationName(appName);
    {
        // A few used apps, so that the recently-used group has buttons where it is enabled.
        KPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup(QStringLiteral("kappcenter/apprecord/default"));
        int hour = 9;
        const QJsonArray catalog = examplesCatalog();
        for (int i = 0; i < catalog.size() && i < 4; ++i)
            settings.setValue(catalog.at(i).toObject().value(QStringLiteral("id")).toString(),
                              QDateTime(QDate(2026, 1, 1), QTime(hour++, 0)));
    }
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();

    QFile file(QStringLiteral(ER_SOURCE_DIR "/examples/records/") + recordFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_proxy->parseAppRecommendTabConfig(
        m_window, KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(file.readAll()).object()));
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    QVERIFY(tab);
    KRbTabWidget *header = m_window->headerBar();
    QVERIFY(header->setCurrentItem(header->tabListCommand()->indexOf(tab)));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    KRbTabContent *content = header->currentContent();
    QVERIFY(content);
    content->layoutNow();
    // The group widgets make their buttons a moment after they are first shown.
    auto groupsSettled = [content]() {
        for (KCoalescedListWidget *group : content->findChildren<KCoalescedListWidget *>()) {
            if (!group->isBuilt() || group->rebuildTimer()->isActive())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(groupsSettled());

    QStringList problems;
    int buttons = 0;
    int describedButtons = 0;
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(m_window) || !placesForTheReader(widget))
            continue;
        const QString cls = QString::fromLatin1(widget->metaObject()->className());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface) {
            problems.append(cls + QStringLiteral(": no accessible interface"));
            continue;
        }
        const QString name = iface->text(QAccessible::Name);
        if (name.trimmed().isEmpty())
            problems.append(cls + QStringLiteral(": no name"));
        const QAccessible::Role wanted = expectedRole(widget);
        if (wanted != QAccessible::NoRole && iface->role() != wanted)
            problems.append(QStringLiteral("%1 \"%2\": role %3, not %4")
                                .arg(cls, name)
                                .arg(int(iface->role()))
                                .arg(int(wanted)));
        // Where the record describes the app (its detail, or else its tip's title), the reader
        // hears that description too.
        // The tab's own actions describe themselves.
        auto *toolButton = qobject_cast<KToolButton *>(widget);
        const KCommand *command = toolButton ? toolButton->command() : nullptr;
        if (command && !widget->inherits("KRbAppActionButton")) {
            const QString described = command->detail().trimmed().isEmpty()
                ? command->property("tipTitle").toString()
                : command->detail();
            const QString description = iface->text(QAccessible::Description);
            if (description != described)
                problems.append(QStringLiteral("%1 \"%2\": description \"%3\", not \"%4\"")
                                    .arg(cls, name, description, described));
            if (!described.isEmpty())
                ++describedButtons;
        }
        if (wanted == QAccessible::Button) {
            ++buttons;
            if (widget->isEnabled() && !(widget->focusPolicy() & Qt::TabFocus))
                problems.append(QStringLiteral("%1 \"%2\": takes no focus").arg(cls, name));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(buttons > 0);
    QCOMPARE(describedButtons > 0, describes);
}

int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestGroupsAccessible test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groups_accessible.moc"
