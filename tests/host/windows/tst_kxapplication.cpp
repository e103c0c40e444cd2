/*
 * Tests the application object as the centre that tracks main windows, documents, the current
 * user, the skin and the app centre delegate. Windows and documents are made through it, and the
 * tests check what it reports and signals as they are opened, activated, closed or destroyed. All
 * tests share one application: cleanup() removes windows and documents after each, while a test
 * that sets a delegate, user or skin has to put that back itself. The main function adds a last
 * check after the run, by leaving a window with documents open while the application is torn down.
 */
#include "eventcounter.h"
#include "namelist.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/kappskin.h>
#include <corva/kcommand.h>
#include <corva/kcommands.h>
#include <corva/khostevent.h>
#include <corva/klistcommand.h>
#include <corva/kmdiarea.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corva/kxsubwindow.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Makes a record with one group that carries nothing but its name, enough for two records with
// different names to compare as unequal.
KRbAppRecommendInfo recordNamed(const QString &groupName)
{
    KRbAppRecommendInfo info;
    KRbAppRecommendInfo::Group group;
    group.object.insert(QStringLiteral("groupName"), groupName);
    info.groups.append(group);
    return info;
}
} // namespace

class TstKxApplication : public QObject
{
    Q_OBJECT
private:
    KxApplication *app() const { return KxApplication::instance(); }

    // Windows go first and the documents are asked for afterwards, so documents that went with
    // their window are not deleted a second time. Both loops run over copies, because each
    // deletion changes the application's own list.
    void closeAll()
    {
        const QList<KMainWindow *> windows = app()->getMainWindows();
        for (KMainWindow *window : windows)
            delete window;
        const QList<IKDocument *> documents = app()->coreApplication()->documents();
        for (IKDocument *document : documents)
            delete document;
        // Objects given to deleteLater() wait for an event loop that may not run between tests. A
        // null receiver handles those of every object now, so nothing is left over for the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Qt Test calls this after each test function and after each data row, also when one fails, so
    // a test may leave its windows open.
    void cleanup() { closeAll(); }

    // The three classes must share a single object; a base class with an instance of its own would
    // hold separate state.
    void instanceIsTheWholeChain()
    {
        QVERIFY(app());
        QCOMPARE(KApplication::instance(), app());
        QCOMPARE(KCoreApplication::instance(), app());
        QVERIFY(app()->coreApplication());
    }

    // Follows the table through refusal, replacement, destruction and removal. Ids are
    // case-sensitive, and an empty id or a null command is turned down without leaving an entry.
    void commandTable()
    {
        KCommands table;
        KCommand first(nullptr, nullptr);
        // On the heap so that it can be destroyed while the table still lists it.
        auto *second = new KCommand(nullptr, nullptr);
        QVERIFY(!table.command(QStringLiteral("cmd")));
        QVERIFY(!table.addCommand(QString(), &first));
        QVERIFY(!table.addCommand(QStringLiteral("cmd"), nullptr));
        QCOMPARE(table.count(), 0);

        QVERIFY(table.addCommand(QStringLiteral("cmd"), &first));
        QCOMPARE(table.command(QStringLiteral("cmd")), &first);
        QVERIFY(!table.command(QStringLiteral("CMD")));
        // An id that is taken is not an error: the new command replaces the old one, which stays
        // alive and can be added under another id.
        QVERIFY(table.addCommand(QStringLiteral("cmd"), second));
        QCOMPARE(table.command(QStringLiteral("cmd")), second);
        QVERIFY(table.addCommand(QStringLiteral("other"), &first));
        QCOMPARE(table.ids(), (names({ "cmd", "other" })));

        delete second;
        // Destroying a command drops its entry without a call to removeCommand(), so no lookup can
        // return a dead pointer.
        QVERIFY(!table.command(QStringLiteral("cmd")));
        QCOMPARE(table.ids(), names({ "other" }));
        QVERIFY(table.removeCommand(QStringLiteral("other")));
        QVERIFY(!table.command(QStringLiteral("other")));
    }

    // The newest window becomes current, and when it goes the remaining one takes its place.
    void windowsAreAnnouncedAndTracked()
    {
        QSignalSpy added(app(), &KApplication::mainWindowAdded);
        // Holds because cleanup() has removed the windows of the tests before this one.
        QVERIFY(!app()->currentMainWindow());
        KxMainWindow *w1 = app()->createMainWindow();
        KxMainWindow *w2 = app()->createMainWindow();
        QCOMPARE(added.count(), 2);
        QCOMPARE(added.at(0).at(0).value<KxMainWindow *>(), w1);
        // Windows are listed in the order they were made. The outer parentheses keep the comma in
        // the braces from splitting the macro's arguments.
        QCOMPARE(app()->getMainWindows(), (QList<KMainWindow *> { w1, w2 }));
        QCOMPARE(app()->currentMainWindow(), w2);
        QVERIFY(w1->commands());
        QVERIFY(w1->getMdiArea());
        QVERIFY(!w1->headerBar());

        // Adding a window twice announces it once.
        QCOMPARE(app()->addMainWindow(w1), w1);
        QCOMPARE(added.count(), 2);

        delete w2;
        QCOMPARE(app()->getMainWindows(), QList<KMainWindow *> { w1 });
        QCOMPARE(app()->currentMainWindow(), w1);
    }

    // The first column names the object whose destruction is listened to, the second tells whether
    // another window is left to become current. Without one, the application has to report no
    // window at all.
    void aDyingWindowIsNoLongerAWindow_data()
    {
        QTest::addColumn<QString>("heardFrom");
        QTest::addColumn<bool>("otherWindow");
        // Each part goes at another stage of the window's destruction, and a listener may ask
        // the application at any of them.
        QTest::newRow("a command of the window") << QStringLiteral("command") << true;
        QTest::newRow("its header bar") << QStringLiteral("header bar") << true;
        QTest::newRow("a document's sub-window") << QStringLiteral("sub-window") << true;
        QTest::newRow("the window itself") << QStringLiteral("window") << true;
        QTest::newRow("a command of the last window") << QStringLiteral("command") << false;
        QTest::newRow("the last window itself") << QStringLiteral("window") << false;
    }

    // Deletes a window with a header bar, two tabs and a document, and asks the application about
    // its windows from inside the destruction. From the first part to go onwards, the dying window
    // must be missing from all three answers.
    void aDyingWindowIsNoLongerAWindow()
    {
        QFETCH(QString, heardFrom);
        QFETCH(bool, otherWindow);
        KxMainWindow *other = otherWindow ? app()->createMainWindow() : nullptr;
        KxMainWindow *window = app()->createMainWindow();
        // Two tabs, so that when one is destroyed there is another to move to. That is the case in
        // which a header bar in the middle of its destruction could still announce a change.
        KRbTabWidget *header = window->createHeaderBar();
        for (int i = 0; i < 2; ++i)
            header->tabListCommand()->append(new KRbTabCommand(window, window));
        int heard = 0;
        // Connected after the tabs are in place, so the first tab becoming current is not counted.
        connect(header, &KRbTabWidget::categoryChanged, this, [&heard]() { ++heard; });
        // The window is passed explicitly, so the document's sub-window is certain to be part of
        // the window that is deleted.
        IKDocument *document
            = app()->openDocument(QStringLiteral("d1"), QString(), QString(), window);
        QVERIFY(document);
        QObject *probe = nullptr;
        if (heardFrom == QLatin1String("command"))
            probe = new KCommand(window, window);
        else if (heardFrom == QLatin1String("header bar"))
            probe = header;
        else if (heardFrom == QLatin1String("sub-window"))
            probe = window->getMdiArea()->subWindowList().value(0);
        else
            probe = window;
        // The sub-window lookup gives null when the list is empty, which stops the test here.
        QVERIFY(probe);

        // What a listener sees while the window's parts are destroyed; under the undefined
        // behaviour sanitizer a window read through a pointer of its former type stops the test.
        bool asked = false;
        QList<KMainWindow *> windowsSeen;
        // Both start out as the dying window, the wrong answer, so a listener that did not run
        // could not pass by chance.
        KxMainWindow *currentSeen = window;
        KxMainWindow *relativeSeen = window;
        // The lambda refers to locals, which works because the signal arrives while delete is
        // still running. QObject sends destroyed from its own destructor, so when the window is
        // the probe, its KxMainWindow part is already gone by then.
        connect(probe, &QObject::destroyed, this, [&]() {
            asked = true;
            windowsSeen = app()->getMainWindows();
            currentSeen = app()->currentMainWindow();
            relativeSeen = app()->findRelativeMainWindowX(window);
        });
        delete window;
        QVERIFY(asked);
        QCOMPARE(heard, 0);
        const QList<KMainWindow *> remaining
            = other ? QList<KMainWindow *> { other } : QList<KMainWindow *>();
        QCOMPARE(windowsSeen, remaining);
        QCOMPARE(currentSeen, other);
        // The comparison needs the same type on both sides, hence the cast of the null pointer.
        QCOMPARE(relativeSeen, static_cast<KxMainWindow *>(nullptr));
    }

    // The first document opens while only the first window exists, the other two once the second
    // is current. Closing the second must take exactly its own two along and make the first
    // current again.
    void closingAWindowClosesItsDocuments()
    {
        KxMainWindow *kept = app()->createMainWindow();
        QPointer<IKDocument> stays = app()->openDocument(QStringLiteral("stays"));
        QPointer<KxMainWindow> window = app()->createMainWindow();
        QPointer<IKDocument> d1 = app()->openDocument(QStringLiteral("d1"));
        QPointer<IKDocument> d2 = app()->openDocument(QStringLiteral("d2"));
        QVERIFY(window->close());
        // Checked repeatedly because the deletions may wait for the event loop.
        QTRY_VERIFY(d1.isNull() && d2.isNull() && window.isNull());
        QVERIFY(stays);
        QCOMPARE(app()->currentMainWindow(), kept);
    }

    // The search climbs the chain of parents: through nested widgets, from a plain QObject, and
    // out of a dialog that is a window of its own but has the main window as parent. An object
    // with no such ancestor, and null, give null.
    void findRelativeMainWindow()
    {
        KxMainWindow *window = app()->createMainWindow();
        KRbTabWidget *header = window->createHeaderBar();
        auto *deep = new QWidget(window->getMdiArea()->viewport());
        auto *plain = new QObject(deep);
        auto *dialog = new QDialog(window);
        QWidget stranger;

        QCOMPARE(app()->findRelativeMainWindowX(window), window);
        QCOMPARE(app()->findRelativeMainWindowX(header), window);
        QCOMPARE(app()->findRelativeMainWindowX(deep), window);
        QCOMPARE(app()->findRelativeMainWindowX(plain), window);
        QCOMPARE(app()->findRelativeMainWindowX(dialog), window);
        QVERIFY(!app()->findRelativeMainWindowX(&stranger));
        QVERIFY(!app()->findRelativeMainWindowX(nullptr));
    }

    // Goes through opening, editing, opening again and activating in a single window. The signal
    // count is carried along: one for each of the two documents, one for opening d1 again and one
    // for activating it, which makes 4.
    void documentsOpenInTheMdiArea()
    {
        KxMainWindow *window = app()->createMainWindow();
        QSignalSpy activated(app(), &KApplication::documentActivated);
        IKDocument *d1 = app()->openDocument(QStringLiteral("d1"), QStringLiteral("Report"),
                                             QStringLiteral("hello"));
        QVERIFY(d1);
        QCOMPARE(d1->id(), QStringLiteral("d1"));
        QCOMPARE(activated.count(), 1);
        bool ok = false;
        // The signal carries the document's address as a decimal string, so it is turned back into
        // a number for the comparison with the pointer.
        const quintptr address = activated.at(0).at(0).toString().toULongLong(&ok);
        QVERIFY(ok);
        QCOMPARE(address, reinterpret_cast<quintptr>(d1));
        QCOMPARE(app()->coreApplication()->activeDocument(), d1);

        const QList<QMdiSubWindow *> subs = window->getMdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        auto *sub = qobject_cast<KxSubWindow *>(subs.at(0));
        QVERIFY(sub);
        QCOMPARE(sub->document(), d1);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Report"));
        QCOMPARE(sub->textWidget()->toPlainText(), QStringLiteral("hello"));
        sub->textWidget()->setPlainText(QStringLiteral("edited"));
        // Typing in the sub-window must reach the document, since that is where its text is read
        // from.
        QCOMPARE(d1->text(), QStringLiteral("edited"));

        IKDocument *d2 = app()->openDocument(QStringLiteral("d2"));
        QCOMPARE(activated.count(), 2);
        // Without a title the document goes by its id.
        QCOMPARE(d2->title(), QStringLiteral("d2"));
        QCOMPARE(window->getMdiArea()->subWindowList().size(), 2);
        QCOMPARE(app()->coreApplication()->activeDocument(), d2);

        // Opening an open id activates it; activation always announces.
        QCOMPARE(app()->openDocument(QStringLiteral("d1")), d1);
        QCOMPARE(activated.count(), 3);
        QCOMPARE(activated.last().at(0).toString(), KxApplication::documentAddress(d1));
        QCOMPARE(window->activeDocument(), d1);
        QVERIFY(app()->activateDocument(QStringLiteral("d1")));
        // The document was active already, and it is announced all the same.
        QCOMPARE(activated.count(), 4);
        QVERIFY(!app()->activateDocument(QStringLiteral("missing")));
        QVERIFY(!app()->openDocument(QString()));
        // An unknown id and an empty one are refused without an announcement.
        QCOMPARE(activated.count(), 4);
        // Activation leaves the documents in the order they were opened.
        QCOMPARE(app()->coreApplication()->documents(), (QList<IKDocument *> { d1, d2 }));
    }

    // A document opens in the window that is current at the time, so each window gets one here.
    // Activating the older document must bring its window back to the front along with it.
    void documentsMakeTheirWindowCurrent()
    {
        KxMainWindow *w1 = app()->createMainWindow();
        IKDocument *d1 = app()->openDocument(QStringLiteral("d1"));
        KxMainWindow *w2 = app()->createMainWindow();
        IKDocument *d2 = app()->openDocument(QStringLiteral("d2"));
        QVERIFY(w2->subWindowOf(d2));
        QVERIFY(!w2->subWindowOf(d1));
        QCOMPARE(app()->currentMainWindow(), w2);

        QVERIFY(app()->activateDocument(d1));
        QCOMPARE(app()->currentMainWindow(), w1);
        QCOMPARE(app()->coreApplication()->activeDocument(), d1);
        QCOMPARE(w1->documents(), QList<IKDocument *> { d1 });
    }

    // Changes the sub-window through the MDI area instead of the application, the way a user's
    // click does. The application must notice it and make the document active.
    void userSwitchingSubWindowsActivatesOnce()
    {
        KxMainWindow *window = app()->createMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        IKDocument *d1 = app()->openDocument(QStringLiteral("d1"));
        IKDocument *d2 = app()->openDocument(QStringLiteral("d2"));
        // Created after both documents are open, so their own activations are not counted.
        QSignalSpy activated(app(), &KApplication::documentActivated);
        window->getMdiArea()->setActiveSubWindow(window->subWindowOf(d1));
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), KxApplication::documentAddress(d1));
        QCOMPARE(app()->coreApplication()->activeDocument(), d1);
        // Opened just to be the active document that the switch moves away from.
        Q_UNUSED(d2)
    }

    // Closing works from both ends: closing the document removes its sub-window, and closing the
    // sub-window removes the document. A second close of the same id reports failure.
    void closingDocuments()
    {
        KxMainWindow *window = app()->createMainWindow();
        auto *delegate = new KxAppCenterDelegate;
        app()->setAppCenterDelegate(delegate);
        IKDocument *d1 = app()->openDocument(QStringLiteral("d1"));
        // The delegate holds a record for the document, so the close also runs with something
        // attached to it.
        delegate->setRecRibbonInfo(d1, recordNamed(QStringLiteral("g")));
        QVERIFY(app()->closeDocument(QStringLiteral("d1")));
        QVERIFY(!app()->coreApplication()->findDocument(QStringLiteral("d1")));
        QVERIFY(!app()->coreApplication()->activeDocument());
        // The document is gone at once, but its sub-window may follow later from the event loop.
        QTRY_VERIFY(window->getMdiArea()->subWindowList().isEmpty());
        QVERIFY(!app()->closeDocument(QStringLiteral("d1")));

        // Closing the sub-window closes the document.
        QPointer<IKDocument> d2 = app()->openDocument(QStringLiteral("d2"));
        window->subWindowOf(d2)->close();
        QTRY_VERIFY(d2.isNull());
        // Detached before it is deleted, so the application does not keep a pointer to a dead
        // delegate.
        app()->setAppCenterDelegate(nullptr);
        delete delegate;
    }

    void delegateReportsRecords()
    {
        // Holds because tests that install a delegate take it out again; cleanup() does not do
        // that for them.
        QVERIFY(!app()->getAppCenterDelegate());
        auto *delegate = new KxAppCenterDelegate;
        app()->setAppCenterDelegate(delegate);
        QCOMPARE(app()->getAppCenterDelegate(), delegate);
        QCOMPARE(delegate->parent(), app());

        IKDocument *doc = app()->openDocument(QStringLiteral("d1"));
        QSignalSpy detected(delegate, &KxAppCenterDelegate::recRibbonDetected);
        QVERIFY(!delegate->isRecRibbonDetected(doc));
        QVERIFY(delegate->getRecRibbonInfo(doc).groups.isEmpty());
        // With no record there is nothing to report, so the call returns false, and neither an
        // unknown document nor null gives anything but an empty record.
        QVERIFY(!delegate->reportRecRibbonDetected(doc));
        QVERIFY(!delegate->isRecRibbonDetected(nullptr));
        QVERIFY(delegate->getRecRibbonInfo(nullptr).isEmpty());

        delegate->setRecRibbonInfo(doc, recordNamed(QStringLiteral("first")));
        // Storing a record is not yet a detection. The document counts as detected, and the signal
        // is sent, once the record is reported.
        QVERIFY(!delegate->isRecRibbonDetected(doc));
        QCOMPARE(detected.count(), 0);
        delegate->setRecRibbonInfo(doc, recordNamed(QStringLiteral("second")));
        QVERIFY(delegate->reportRecRibbonDetected(doc));
        QCOMPARE(detected.count(), 1);
        QCOMPARE(detected.at(0).at(0).value<IKDocument *>(), doc);
        QVERIFY(delegate->isRecRibbonDetected(doc));
        // The later record replaced the earlier one instead of being added to it.
        QCOMPARE(delegate->getRecRibbonInfo(doc), recordNamed(QStringLiteral("second")));

        QSignalSpy status(delegate, &KxAppCenterDelegate::appRecommendStatusChanged);
        delegate->setAppRecommendStatus(false);
        delegate->setAppRecommendStatus(false);
        // Both calls pass false and both are announced, so listeners must cope with a status that
        // has not changed.
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(0).at(0).toBool(), false);
        QVERIFY(!delegate->isAppRecommendEnabled());

        // A destroyed document takes its record along; a new one at any address starts clean.
        delete doc;
        IKDocument *fresh = app()->openDocument(QStringLiteral("d2"));
        // The allocator may give the new document the address of the deleted one, so a record left
        // behind under that address would show up here.
        QVERIFY(!delegate->isRecRibbonDetected(fresh));
        QVERIFY(delegate->getRecRibbonInfo(fresh).groups.isEmpty());

        app()->setAppCenterDelegate(nullptr);
        QVERIFY(!app()->getAppCenterDelegate());
        delete delegate;
    }

    // An action must leave three traces: the signal, an entry in the delegate's list and a line in
    // the log. The delegate is used on its own here, without being installed in the application.
    void delegateRecordsActions()
    {
        KxAppCenterDelegate delegate;
        QSignalSpy notified(&delegate, &KxAppCenterDelegate::appCenterActionNotified);
        const QVariantMap values { { QStringLiteral("appRecommendRibbonActivated"), false } };
        delegate.notifyAppCenterAction(QStringLiteral("appRecommendStatus"), values);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("appRecommendStatus"));
        QCOMPARE(notified.at(0).at(1).toMap(), values);
        QCOMPARE(delegate.notifiedActions().size(), 1);
        QCOMPARE(delegate.notifiedActions().at(0).values, values);

        QFile log(KxLoggerLite::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Makes sure the log is written below the temporary home and not in the user's own
        // directory.
        QVERIFY(log.fileName().startsWith(dirs::officeHome()));
        const QString text = QString::fromUtf8(log.readAll());
        // Searches the whole text because the log may hold lines from other tests. The values are
        // expected as compact JSON, and on failure the complete log is printed.
        QVERIFY2(text.contains(QStringLiteral(
                     "[corva] KxAppCenterDelegate::notifyAppCenterAction, "
                     "name:appRecommendStatus, values:{\"appRecommendRibbonActivated\":false}.")),
                 qPrintable(text));
        delegate.clearNotifiedActions();
        QVERIFY(delegate.notifiedActions().isEmpty());
    }

    // Having a user and being signed in are separate states: a new KCurrentUser counts as user
    // information but is not signed in. Without a user, userInfo() still returns an object, with
    // empty fields.
    void userInformation()
    {
        QVERIFY(!app()->hasUserInfo());
        QVERIFY(app()->userInfo().companyID().isEmpty());
        auto *user = new KCurrentUser;
        app()->setCurrentUser(user);
        QVERIFY(app()->hasUserInfo());
        QVERIFY(!app()->userInfo().isSignedIn());
        user->signIn({ { QStringLiteral("userID"), QStringLiteral("u1") },
                       { QStringLiteral("companyID"), QStringLiteral("c42") } });
        const KVEXAUserInfo info = app()->userInfo();
        QVERIFY(info.isSignedIn());
        QCOMPARE(info.userID(), QStringLiteral("u1"));
        QCOMPARE(info.companyID(), QStringLiteral("c42"));
        // Detached first, so the application does not point at the user while it is deleted.
        app()->setCurrentUser(nullptr);
        delete user;
        QVERIFY(!app()->hasUserInfo());
    }

    // An unknown icon must come back as a null icon both with a skin and without one.
    void skinAndIcons()
    {
        QVERIFY(app()->skin());
        QCOMPARE(KAppSkin::current(), app()->skin());
        QVERIFY(app()->loadIcon(QStringLiteral("no_such_icon_anywhere")).isNull());

        QPointer<KAppSkin> original = app()->skin();
        app()->setSkin(nullptr);
        QVERIFY(!app()->skin());
        QVERIFY(app()->loadIcon(QStringLiteral("no_such_icon_anywhere")).isNull());
        // The skin is shared by the whole run, so it is put back for the tests that come later.
        app()->setSkin(original.data());
        QCOMPARE(app()->skin(), original.data());
    }

    // Widgets register to hear about a change of screen mode. Adding one twice still gives one
    // entry and one event, null is ignored, and a deleted widget drops out of the list by itself.
    void screenModeWidgets()
    {
        // Counts events of this one type, and just those sent to kept, the widget it is installed
        // on.
        EventCounter counter(KHostEvent::type(KHostEvent::ScreenModeChanged));
        auto *kept = new QWidget;
        auto *dropped = new QWidget;
        kept->installEventFilter(&counter);
        app()->addScreenModeChangeWidget(kept);
        app()->addScreenModeChangeWidget(kept);
        app()->addScreenModeChangeWidget(dropped);
        app()->addScreenModeChangeWidget(nullptr);
        delete dropped;
        QCOMPARE(app()->screenModeChangeWidgets(), QList<QWidget *> { kept });
        app()->setScreenMode(2);
        QCOMPARE(app()->screenMode(), 2);
        QCOMPARE(counter.count, 1);
        app()->removeScreenModeChangeWidget(kept);
        app()->setScreenMode(0);
        // The mode changed from 2 to 0, but kept had been removed, so the count stays at 1.
        QCOMPARE(counter.count, 1);
        delete kept;
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    dirs::setOfficeHome(home.path());
    KxApplication app(argc, argv);
    // Tests close their last window and then go on running the event loop, which must not take
    // that as a request to quit.
    app.setQuitOnLastWindowClosed(false);
    TstKxApplication test;
    // Kept until the end, so the exit code is that of the tests and not of the steps after them.
    const int result = QTest::qExec(&test, argc, argv);
    // The application goes with a window and its documents still open; that must not crash.
    KxMainWindow *window = app.createMainWindow();
    window->show();
    app.openDocument(QStringLiteral("left-open"));
    app.openDocument(QStringLiteral("left-open-too"));
    // Locals are destroyed in reverse order: the application goes with the window still open, and
    // the temporary home is removed after it.
    return result;
}

#include "tst_kxapplication.moc"
