#include "corva/kxapplication.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/kmdiarea.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxmainwindow.h>
#include <corva/kxsubwindow.h>
#include <corvalite/kcurrentuser.h>

#include <QCoreApplication>

#include <algorithm>

KxApplication::KxApplication(int &argc, char **argv)
    : KApplication(argc, argv)
    , m_coreApplication(new IKCoreApplication(this))
{ }

KxApplication::~KxApplication()
{
    // Windows and documents go while the widget system still stands: no widget may outlive
    // the application, and a sub-window must not see its document go during the teardown.
    const QList<KMainWindow *> windows = getMainWindows();
    for (KMainWindow *window : windows) {
        // A window losing its sub-windows may still emit activation signals; once disconnected,
        // they cannot lead back into activateDocument.
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
    delete m_coreApplication;
    m_coreApplication = nullptr;
}

KxApplication *KxApplication::instance()
{
    // The cast gives null when no application object exists or when it is of another class.
    return qobject_cast<KxApplication *>(QCoreApplication::instance());
}

KxMainWindow *KxApplication::currentMainWindow() const
{
    const QList<KMainWindow *> windows = getMainWindows();
    const QObject *current = m_currentMainWindow.data();
    // Membership is checked by plain address before the cast, so a window that is no longer
    // registered is never returned as current.
    if (current && std::find(windows.cbegin(), windows.cend(), current) != windows.cend()) {
        if (auto *window = qobject_cast<KxMainWindow *>(m_currentMainWindow.data()))
            return window;
    }
    // The current window was closed: the newest remaining one takes its place.
    for (int i = windows.size() - 1; i >= 0; --i) {
        // With windows A, B and C registered and C gone, the search starts at index 1 and returns
        // B. Windows of other classes are skipped.
        if (auto *window = qobject_cast<KxMainWindow *>(windows.at(i)))
            return window;
    }
    return nullptr;
}

KxMainWindow *KxApplication::findRelativeMainWindowX(const QObject *object) const
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *window = qobject_cast<KxMainWindow *>(const_cast<QObject *>(o)))
            return window;
    }
    return nullptr;
}

KxAppCenterDelegate *KxApplication::getAppCenterDelegate() const
{
    return m_delegate.data();
}

void KxApplication::setAppCenterDelegate(KxAppCenterDelegate *delegate)
{
    // A delegate that already has a parent stays with that owner. The one it replaces is not
    // deleted here.
    if (delegate && !delegate->parent())
        delegate->setParent(this);
    m_delegate = delegate;
}

IKCoreApplication *KxApplication::coreApplication() const
{
    return m_coreApplication;
}

bool KxApplication::hasUserInfo() const
{
    return currentUser() != nullptr;
}

KVEXAUserInfo KxApplication::userInfo() const
{
    return KVEXAUserInfo(currentUser());
}

KxMainWindow *KxApplication::createMainWindow()
{
    auto *window = new KxMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return addMainWindow(window);
}

KxMainWindow *KxApplication::addMainWindow(KxMainWindow *window)
{
    // Returning early for a registered window keeps its signals from being connected a second
    // time.
    if (!window || getMainWindows().contains(window))
        return window;
    // Registration comes before the window is made current, since currentMainWindow accepts
    // registered windows only.
    registerMainWindow(window);
    m_currentMainWindow = window;
    connect(window, &KMainWindow::windowActivated, this,
            [this, window]() { m_currentMainWindow = window; });
    // With document A active, a click on the tab of B calls activateDocument(B). A repeated
    // activation of B is then ignored because B is already the active document.
    connect(window, &KxMainWindow::documentSubWindowActivated, this, [this](IKDocument *document) {
        // The host program's own activations are announced by activateDocument.
        if (!m_activating && document != m_coreApplication->activeDocument())
            activateDocument(document);
    });
    emit mainWindowAdded(window);
    return window;
}

IKDocument *KxApplication::openDocument(const QString &id, const QString &title,
                                        const QString &text, KxMainWindow *window)
{
    if (id.isEmpty())
        return nullptr;
    // For an id already open, the title, text and window arguments are ignored.
    if (IKDocument *existing = m_coreApplication->findDocument(id)) {
        activateDocument(existing);
        return existing;
    }
    if (!window)
        window = currentMainWindow();
    if (!window)
        window = createMainWindow();
    auto *document = new IKDocument(id, title.isEmpty() ? id : title, m_coreApplication);
    // The text is set before a sub-window exists; the sub-window copies it when it is constructed.
    document->setText(text);
    m_coreApplication->addDocument(document);
    {
        // Adding the sub-window activates it; the announcement follows below, once.
        const bool wasActivating = m_activating;
        // The earlier value is restored afterwards, not simply false, so a call made during an
        // outer activation does not end that one's suppression.
        m_activating = true;
        window->addDocument(document);
        m_activating = wasActivating;
    }
    activateDocument(document);
    return document;
}

bool KxApplication::activateDocument(IKDocument *document)
{
    if (!document)
        return false;
    KxMainWindow *owner = nullptr;
    KxSubWindow *sub = nullptr;
    const QList<KMainWindow *> windows = getMainWindows();
    for (KMainWindow *candidate : windows) {
        auto *window = qobject_cast<KxMainWindow *>(candidate);
        if (window && (sub = window->subWindowOf(document))) {
            owner = window;
            break;
        }
    }
    // A document that no registered window shows leaves the current window and the active document
    // unchanged.
    if (!owner)
        return false;
    const bool wasActivating = m_activating;
    // setActiveSubWindow can emit its signal before it returns, while the core application still
    // has the old active document. Without the flag the handler would call this method again and
    // announce the document twice.
    m_activating = true;
    owner->getMdiArea()->setActiveSubWindow(sub);
    m_activating = wasActivating;
    m_currentMainWindow = owner;
    if (owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
    // Set before the signal, so listeners that ask the core application already find the new
    // document.
    m_coreApplication->setActiveDocument(document);
    emit documentActivated(documentAddress(document));
    return true;
}

bool KxApplication::activateDocument(const QString &id)
{
    return activateDocument(m_coreApplication->findDocument(id));
}

bool KxApplication::closeDocument(const QString &id)
{
    IKDocument *document = m_coreApplication->findDocument(id);
    if (!document)
        return false;
    // Deleting the document is enough: its sub-window listens to destroyed and closes itself.
    // Pointers to the document are invalid once this returns.
    delete document;
    return true;
}

QString KxApplication::documentAddress(const IKDocument *document)
{
    // An object at 0x1F0 gives "496", and null gives "0". The text identifies a document only
    // while it lives, as an address can be reused.
    return QString::number(reinterpret_cast<quintptr>(document));
}
