/*
 * Keeps the application's main windows and screen-mode widgets in lists of guarded pointers,
 * resolves icons through the current skin and announces screen-mode changes. Registration goes
 * through appendOnce and removal through removeAndPrune, so both lists follow the same rules, and
 * readers get plain pointers to the living entries only. The order of a list is the order of
 * registration.
 */
#include "corva/kapplication.h"

#include <corva/ikdocument.h>
#include <corva/kappskin.h>
#include <corva/khostevent.h>
#include <corva/kmainwindow.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/krbtabwidget.h>
#include <corva/kxmainwindow.h>

#include <QCoreApplication>
#include <QEvent>

namespace {
// The application keeps its windows and screen-mode widgets as guarded lists: an object that
// was destroyed is dropped, none is listed twice.
template<class T> QList<T *> livePointers(const QList<QPointer<T>> &list)
{
    QList<T *> alive;
    for (const QPointer<T> &pointer : list) {
        if (pointer)
            alive.append(pointer.data());
    }
    return alive;
}

template<class T> void appendOnce(QList<QPointer<T>> &list, T *object)
{
    if (!object)
        return;
    // Drops entries of destroyed objects, so the list does not grow as windows and widgets come
    // and go.
    list.removeAll(QPointer<T>());
    for (const QPointer<T> &known : qAsConst(list)) {
        if (known == object)
            return;
    }
    list.append(object);
}

template<class T> void removeAndPrune(QList<QPointer<T>> &list, T *object)
{
    // A null object matches just the dead entries, so such a call merely prunes.
    list.removeAll(QPointer<T>(object));
    list.removeAll(QPointer<T>());
}
} // namespace

KApplication::KApplication(int &argc, char **argv)
    : KCoreApplication(argc, argv)
    , m_skin(new KAppSkin(this))
{
    // The window and document signals carry these; queued receivers and spies need them.
    qRegisterMetaType<KMainWindow *>();
    qRegisterMetaType<KxMainWindow *>();
    qRegisterMetaType<KRbTabWidget *>();
    qRegisterMetaType<IKDocument *>();
    qRegisterMetaType<KRbAppRecommendInfo>();
}

KApplication::~KApplication() = default;

KApplication *KApplication::instance()
{
    return qobject_cast<KApplication *>(QCoreApplication::instance());
}

QList<KMainWindow *> KApplication::getMainWindows() const
{
    return livePointers(m_mainWindows);
}

KAppSkin *KApplication::skin() const
{
    return m_skin.data();
}

void KApplication::setSkin(KAppSkin *skin)
{
    if (skin == m_skin)
        return;
    // A skin that already has a parent keeps it. The replaced skin is not deleted here; it stays
    // with its own parent.
    if (skin && !skin->parent())
        skin->setParent(this);
    m_skin = skin;
}

QIcon KApplication::loadIcon(const QString &name) const
{
    if (!m_skin)
        return QIcon();
    return m_skin->loadIcon(name);
}

void KApplication::addScreenModeChangeWidget(QWidget *widget)
{
    appendOnce(m_screenModeWidgets, widget);
}

void KApplication::removeScreenModeChangeWidget(QWidget *widget)
{
    removeAndPrune(m_screenModeWidgets, widget);
}

QList<QWidget *> KApplication::screenModeChangeWidgets() const
{
    return livePointers(m_screenModeWidgets);
}

int KApplication::screenMode() const
{
    return m_screenMode;
}

void KApplication::setScreenMode(int mode)
{
    // Stored before any event goes out, so a receiver that asks screenMode() gets the new value.
    // Setting the same mode again sends the events again.
    m_screenMode = mode;
    // A receiver may delete other registered widgets; the guarded copy skips them.
    const QList<QPointer<QWidget>> widgets = m_screenModeWidgets;
    // With A, B and C registered, if A's handler deletes B, B's pointer in the copy turns null and
    // C is still served. A widget registered by a handler is not in the copy and waits for the
    // next change.
    for (const QPointer<QWidget> &widget : widgets) {
        if (!widget)
            continue;
        // sendEvent delivers synchronously, so an event on the stack is enough.
        QEvent event(KHostEvent::type(KHostEvent::ScreenModeChanged));
        QCoreApplication::sendEvent(widget.data(), &event);
    }
    m_screenModeWidgets.removeAll(QPointer<QWidget>());
}

void KApplication::forgetMainWindow(KMainWindow *window)
{
    removeAndPrune(m_mainWindows, window);
}

void KApplication::registerMainWindow(KMainWindow *window)
{
    appendOnce(m_mainWindows, window);
}
