#pragma once

#include <corva/corva_global.h>
#include <corvalite/kcoreapplication.h>

#include <QIcon>
#include <QList>
#include <QPointer>

class KAppSkin;
class KMainWindow;
class KxMainWindow;

// The host's application object with its windows and look: the main windows in the order they
// were added, the skin, icons by base name, and the widgets that follow screen-mode changes.
class CORVA_EXPORT KApplication : public KCoreApplication
{
    Q_OBJECT
public:
    KApplication(int &argc, char **argv);
    ~KApplication() override;

    // qobject_cast of qApp; null when there is no application or it is not a KApplication.
    static KApplication *instance();

    // Every living main window, oldest first.
    QList<KMainWindow *> getMainWindows() const;

    // The skin the application owns (created with it); null after setSkin(nullptr).
    KAppSkin *skin() const;
    // Replaces the skin; a skin without a parent is adopted. Null leaves the application
    // without one (the "missing skin" case of callers).
    void setSkin(KAppSkin *skin);

    // An icon by base name through the skin; a null icon without skin or when none matches.
    QIcon loadIcon(const QString &name) const;

    // Widgets that receive KHostEvent::ScreenModeChanged when the screen mode changes. A
    // widget leaves the list when it is destroyed; adding it twice keeps one entry.
    void addScreenModeChangeWidget(QWidget *widget);
    void removeScreenModeChangeWidget(QWidget *widget);
    QList<QWidget *> screenModeChangeWidgets() const;
    int screenMode() const;
    // For the host program: stores the mode and sends the event to every registered widget.
    void setScreenMode(int mode);

Q_SIGNALS:
    void mainWindowAdded(KxMainWindow *mainWindow);
    // The text is the document object's address in decimal (see KxApplication).
    void documentActivated(const QString &documentAddress);

protected:
    // Adds a window to getMainWindows(); it leaves the list when its destruction begins.
    void registerMainWindow(KMainWindow *window);

private:
    friend class KMainWindow;
    void forgetMainWindow(KMainWindow *window);

    QList<QPointer<KMainWindow>> m_mainWindows;
    QList<QPointer<QWidget>> m_screenModeWidgets;
    QPointer<KAppSkin> m_skin;
    int m_screenMode = 0;
};
