#pragma once

#include <corva/kapplication.h>
#include <corva/kvexauserinfo.h>

#include <QPointer>

class IKCoreApplication;
class IKDocument;
class KxAppCenterDelegate;
class KxMainWindow;

// The application object the host program creates: main windows and their documents, the
// current window, the recommendation delegate and the core application that knows the active
// document. Documents are announced to listeners with documentActivated(address), where
// address is documentAddress(document), the document object's address in decimal.
class CORVA_EXPORT KxApplication : public KApplication
{
    Q_OBJECT
public:
    KxApplication(int &argc, char **argv);
    ~KxApplication() override;

    static KxApplication *instance();

    // The main window that became current last: made by createMainWindow/addMainWindow,
    // activated by the window system, or holding the document activated last. When it goes,
    // the newest remaining window; null without windows.
    KxMainWindow *currentMainWindow() const;
    // The main window an object belongs to: the object itself or the first of its Qt parents
    // that is a KxMainWindow; null when none is.
    KxMainWindow *findRelativeMainWindowX(const QObject *object) const;

    // Null until the host program installs one; one without a parent is adopted.
    KxAppCenterDelegate *getAppCenterDelegate() const;
    void setAppCenterDelegate(KxAppCenterDelegate *delegate);

    // Always present while the application lives.
    IKCoreApplication *coreApplication() const;

    // The signed-in user's information; hasUserInfo() is false when the host program installed
    // no current-user service, and userInfo() is then empty.
    bool hasUserInfo() const;
    KVEXAUserInfo userInfo() const;

    // Host program operations.
    // A new main window (with its MDI area, without header bar), registered and made current;
    // emits mainWindowAdded.
    KxMainWindow *createMainWindow();
    // The same for a window the host program made itself (not deleted on close unless the
    // program asks for it); a window added before is returned unchanged, without signal.
    KxMainWindow *addMainWindow(KxMainWindow *window);
    // Opens a document in the window's MDI area (current window when null; a new window when
    // there is none) and activates it. An id already open activates that document. Null for
    // an empty id.
    IKDocument *openDocument(const QString &id, const QString &title = QString(),
                             const QString &text = QString(), KxMainWindow *window = nullptr);
    // Makes the document active (its sub-window and its main window current) and emits
    // documentActivated. False for null or a document that is not open.
    bool activateDocument(IKDocument *document);
    bool activateDocument(const QString &id);
    // Closes the document's sub-window and deletes the document.
    bool closeDocument(const QString &id);

    static QString documentAddress(const IKDocument *document);

private:
    // Held as a plain object: a window being destroyed is no main window any more, and a
    // pointer of a window type to it would be a wrong downcast.
    QPointer<QObject> m_currentMainWindow;
    QPointer<KxAppCenterDelegate> m_delegate;
    IKCoreApplication *m_coreApplication = nullptr;
    bool m_activating = false;
};
