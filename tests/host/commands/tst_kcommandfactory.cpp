/*
 * Checks that KCommandFactory turns a class name into a command through registered items, and
 * stops doing so once an item is unregistered. WindowBoundItem plays the item: it makes a command
 * for a host of the right window class, returns null otherwise, and marks what it makes so that a
 * test can tell which item answered. The registry is shared by the tests, so they register stack
 * items under names of their own and take them out again at the end. The host's own command
 * classes must be there without any registration by the tests.
 */
#include <corva/kcommand.h>
#include <corva/kcommandfactory.h>
#include <corva/kcommandfactoryitembase.h>
#include <corva/klistcommand.h>
#include <corvalite/kdirs.h>

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Stand-ins for host windows: only their meta-object class names matter to the items.
class TstBaseWindow : public QWidget
{
    Q_OBJECT
};
// Lets hostClassCheck() show that a host of a subclass is accepted too. It needs its own Q_OBJECT:
// without it the meta-object would be that of TstBaseWindow and the "derived" row would test
// nothing new.
class TstDerivedWindow : public TstBaseWindow
{
    Q_OBJECT
};

namespace {
// An item that serves hosts of one window class, as add-in items do.
class WindowBoundItem : public KCommandFactoryItemBase
{
public:
    WindowBoundItem(const QString &name, const char *windowClass, const QString &mark)
        : KCommandFactoryItemBase(name)
        , m_windowClass(windowClass)
        , m_mark(mark)
    { }
    KCommand *create(QObject *host, QObject *parent) override
    {
        // Null is how an item declines a host, and createCommand() passes that null on to its
        // caller.
        if (!isHostOfClass(host, m_windowClass))
            return nullptr;
        auto *command = new KCommand(host, parent);
        // A dynamic property can be read back through a plain KCommand pointer, so no subclass is
        // needed to carry the mark.
        command->setProperty("madeBy", m_mark);
        return command;
    }

private:
    // Only the pointer is kept, so the string must outlive the item; the tests pass literals.
    const char *m_windowClass;
    QString m_mark;
};
} // namespace

class TstKCommandFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostClassesRegisteredAtLoad_data();
    void hostClassesRegisteredAtLoad();
    void registerCreateUnregister();
    void hostClassCheck_data();
    void hostClassCheck();
    void laterRegistrationServesUntilRemoved();
    void badRegistrations();

private:
    QTemporaryDir m_home;
};

void TstKCommandFactory::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Points the host at a temporary directory before any test function runs; QTemporaryDir
    // removes it again with the test object.
    dirs::setOfficeHome(m_home.path());
}

void TstKCommandFactory::hostClassesRegisteredAtLoad_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("isList");
    QTest::newRow("app command") << "KAppCommand" << false;
    QTest::newRow("menu list") << "KAutoHideListCommand" << true;
    QTest::newRow("two-row list") << "KRbDualVLayoutListCommand" << true;
    // These two are plain commands so that a record entry of them stands on its own.
    QTest::newRow("picture menu") << "KWorkspaceAppPanelCommand" << false;
    QTest::newRow("template container") << "KxDocTemplateContainerCommand" << false;
}

void TstKCommandFactory::hostClassesRegisteredAtLoad()
{
    QFETCH(QString, className);
    QFETCH(bool, isList);
    QVERIFY(KCommandFactory::isRegistered(className));
    QObject window;
    KCommand *command = KCommandFactory::createCommand(className, &window, &window);
    QVERIFY(command);
    // Comparing the exact class name catches an entry that is registered under one name but builds
    // another class.
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), className);
    QCOMPARE(qobject_cast<KListCommand *>(command) != nullptr, isList);
    QCOMPARE(command->parent(), &window);
    QCOMPARE(command->host(), &window);
}

void TstKCommandFactory::registerCreateUnregister()
{
    const QString name = QStringLiteral("TstPanelCommand");
    // An unknown name gives null, here even with no parent and no host.
    QCOMPARE(KCommandFactory::createCommand(name, nullptr, nullptr), nullptr);

    WindowBoundItem item(name, "TstBaseWindow", QStringLiteral("item"));
    QCOMPARE(item.className(), name);
    QVERIFY(KCommandFactory::registerCommand(&item));
    QVERIFY(KCommandFactory::registeredClassNames().contains(name));

    TstBaseWindow window;
    QObject owner;
    // The factory takes the parent before the host, the reverse of create(); two different objects
    // are passed so that a swap would fail the checks below.
    KCommand *command = KCommandFactory::createCommand(name, &owner, &window);
    QVERIFY(command);
    QCOMPARE(command->parent(), &owner);
    QCOMPARE(command->host(), &window);

    KCommandFactory::unregisterCommand(&item);
    QVERIFY(!KCommandFactory::isRegistered(name));
    QCOMPARE(KCommandFactory::createCommand(name, &owner, &window), nullptr);
}

void TstKCommandFactory::hostClassCheck_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("created");
    QTest::newRow("host of the class") << "base" << true;
    QTest::newRow("host of a subclass") << "derived" << true;
    QTest::newRow("host of another class") << "plain" << false;
    QTest::newRow("no host") << "none" << false;
}

void TstKCommandFactory::hostClassCheck()
{
    QFETCH(QString, host);
    QFETCH(bool, created);
    WindowBoundItem item(QStringLiteral("TstBoundCommand"), "TstBaseWindow", QStringLiteral("x"));
    KCommandFactory::registerCommand(&item);
    TstBaseWindow base;
    TstDerivedWindow derived;
    QWidget plain;
    // The casts give the branches one common type, which the conditional operator needs for
    // pointers to different widget classes.
    QObject *hostObject = host == QLatin1String("base") ? static_cast<QObject *>(&base)
        : host == QLatin1String("derived")              ? static_cast<QObject *>(&derived)
        : host == QLatin1String("plain")                ? static_cast<QObject *>(&plain)
                                                        : nullptr;
    QObject owner;
    KCommand *command
        = KCommandFactory::createCommand(QStringLiteral("TstBoundCommand"), &owner, hostObject);
    // Unregistering comes before the comparison because a failed QCOMPARE returns at once and
    // would leave the registry pointing at a dead stack item.
    KCommandFactory::unregisterCommand(&item);
    QCOMPARE(command != nullptr, created);
}

void TstKCommandFactory::laterRegistrationServesUntilRemoved()
{
    const QString name = QStringLiteral("TstLayeredCommand");
    // Both items accept a QObject host, so only the order of registration decides which one
    // answers.
    WindowBoundItem first(name, "QObject", QStringLiteral("first"));
    WindowBoundItem second(name, "QObject", QStringLiteral("second"));
    KCommandFactory::registerCommand(&first);
    KCommandFactory::registerCommand(&second);
    QObject owner;
    auto madeBy = [&] {
        KCommand *command = KCommandFactory::createCommand(name, &owner, &owner);
        return command ? command->property("madeBy").toString() : QString();
    };
    QCOMPARE(madeBy(), QStringLiteral("second"));
    // Removing the newer item uncovers the older one under the same name: the marks run "second",
    // "first", then empty when neither is left.
    KCommandFactory::unregisterCommand(&second);
    QCOMPARE(madeBy(), QStringLiteral("first"));
    KCommandFactory::unregisterCommand(&first);
    QCOMPARE(madeBy(), QString());
}

void TstKCommandFactory::badRegistrations()
{
    QVERIFY(!KCommandFactory::registerCommand(nullptr));
    WindowBoundItem unnamed(QString(), "QObject", QString());
    QVERIFY(!KCommandFactory::registerCommand(&unnamed));
    WindowBoundItem item(QStringLiteral("TstTwiceCommand"), "QObject", QString());
    QVERIFY(KCommandFactory::registerCommand(&item));
    // The same item is refused a second time, while two different items may share a name as in
    // laterRegistrationServesUntilRemoved(). One unregister is therefore enough to clear the name.
    QVERIFY(!KCommandFactory::registerCommand(&item));
    KCommandFactory::unregisterCommand(&item);
    QVERIFY(!KCommandFactory::isRegistered(QStringLiteral("TstTwiceCommand")));
    KCommandFactory::unregisterCommand(&item); // a second unregister is harmless
    KCommandFactory::unregisterCommand(nullptr);
}

QTEST_MAIN(TstKCommandFactory)
#include "tst_kcommandfactory.moc"
