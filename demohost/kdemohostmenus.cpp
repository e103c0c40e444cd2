/*
 * Builds the menu bar of a host window and routes its entries to KDemoHost or, for Quit, to the
 * application. install() fills one window at a time, while the examples folder and the document
 * counter are shared by the windows it serves. An example record is read, checked for shape,
 * opened and then reported as a detection. A failure in the first two stages ends in the log and
 * the status bar, and no document is opened.
 */
#include "kdemohostmenus.h"

#include "kdemohost.h"
#include "kdemojsonfile.h"
#include "kdemologging.h"
#include "kdemorecordshape.h"

#include <corva/kappskin.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>

// The host is also the QObject parent, so it owns the menus and outlives their use of m_host.
KDemoHostMenus::KDemoHostMenus(KxApplication *app, KDemoHost *host)
    : QObject(host)
    , m_app(app)
    , m_host(host)
{ }

void KDemoHostMenus::setExamplesDir(const QString &dir)
{
    m_examplesDir = dir;
}

// Call setExamplesDir() first: the example list is read from disk here, once per window, so a
// folder set later does not change menus already built.
void KDemoHostMenus::install(KxMainWindow *window)
{
    QMenu *file = window->menuBar()->addMenu(QStringLiteral("&File"));
    // Shortcuts set apart: Qt 6 deprecates the overloads that take one after the slot.
    file->addAction(QStringLiteral("New &Window"), this, [this] { m_host->openWindow(); })
        ->setShortcut(QKeySequence::New);
    QMenu *documents = file->addMenu(QStringLiteral("Open &Example Document"));
    const QDir records(QDir(m_examplesDir).filePath(QStringLiteral("records")));
    for (const QFileInfo &info :
         records.entryInfoList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        const QString path = info.absoluteFilePath();
        // The path is captured by value because info is gone when the action fires. Only the last
        // suffix is dropped: "a.b.json" shows as "a.b".
        documents->addAction(info.completeBaseName(), this,
                             [this, path] { openExampleDocument(path); });
    }
    // Unlike the example list, the start folder is read when the action fires. A cancelled dialog
    // gives an empty path and leaves the current watch alone.
    file->addAction(QStringLiteral("&Watch Record..."), this, [this, window] {
        const QString path
            = QFileDialog::getOpenFileName(window, QStringLiteral("Watch Record"), m_examplesDir,
                                           QStringLiteral("Records (*.json);;All files (*)"));
        if (!path.isEmpty())
            m_host->watchRecord(path);
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), m_app, &QCoreApplication::quit)
        ->setShortcut(QKeySequence::Quit);
    QMenu *view = window->menuBar()->addMenu(QStringLiteral("&View"));
    QAction *dark = view->addAction(QStringLiteral("&Dark Skin"));
    dark->setCheckable(true);
    // Set before the connect below, so that showing the present skin does not itself call
    // setDarkSkin(). Without a skin the entry starts unchecked.
    dark->setChecked(m_app->skin() && m_app->skin()->isDarkSkin());
    connect(dark, &QAction::toggled, m_host, &KDemoHost::setDarkSkin);
    QMenu *recommend = window->menuBar()->addMenu(QStringLiteral("&Recommendation"));
    recommend->addAction(QStringLiteral("Switch &On"), this,
                         [this] { m_host->setRecommendStatus(true); });
    recommend->addAction(QStringLiteral("Switch O&ff"), this,
                         [this] { m_host->setRecommendStatus(false); });
    QMenu *account = window->menuBar()->addMenu(QStringLiteral("&Account"));
    account->addAction(QStringLiteral("Sign &In as Demo User"), this, [this] {
        m_host->signIn(QJsonObject { { QStringLiteral("userID"), QStringLiteral("demo") },
                                     { QStringLiteral("companyID"), QStringLiteral("0") },
                                     { QStringLiteral("accountType"), 1 } });
    });
    account->addAction(QStringLiteral("Sign &Out"), m_host, &KDemoHost::signOut);
}

void KDemoHostMenus::openExampleDocument(const QString &recordPath)
{
    QJsonObject record;
    QString error;
    if (!KDemoJsonFile::readObject(recordPath, &record, &error)) {
        qCWarning(lcDemoHost).noquote() << error;
        m_host->showStatus(error);
        return;
    }
    if (!KDemoRecordShape::check(record, &error)) {
        // The shape check names only the problem, so the path goes in front here; readObject() has
        // already put it into its own errors.
        error = QStringLiteral("%1: %2").arg(recordPath, error);
        qCWarning(lcDemoHost).noquote() << error;
        m_host->showStatus(error);
        return;
    }
    // Counting up first makes the ids "menu1", "menu2" and so on. The same example opened twice
    // therefore gets two ids and does not collide with itself.
    const QString id = QStringLiteral("menu%1").arg(++m_menuDocuments);
    // Detection finds the document by its id, so it has to wait until opening has succeeded.
    if (m_host->openDocument(id, QFileInfo(recordPath).completeBaseName(), record))
        m_host->detectRecommendation(id);
}
