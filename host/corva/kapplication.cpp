#include <corva/ikdocument.h>
#include <corva/kapplication.h>
#include <corva/kappskin.h>
#include <corva/khostevent.h>
#include <corva/kmainwindow.h>
#include <corva/krbapprecommendinfo.h>
#include <corva/krbtabwidget.h>
#include <corva/kxmainwindow.h>

#include <QCoreApplication>
#include <QEvent>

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
    QList<KMainWindow *> windows;
    for (const QPointer<KMainWindow> &window : m_mainWindows) {
        if (window)
            windows.append(window.data());
    }
    return windows;
}

KAppSkin *KApplication::skin() const
{
    return m_skin.data();
}

void KApplication::setSkin(KAppSkin *skin)
{
    if (skin == m_skin)
        return;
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
    if (!widget)
        return;
    m_screenModeWidgets.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget> &known : qAsConst(m_screenModeWidgets)) {
        if (known == widget)
            return;
    }
    m_screenModeWidgets.append(widget);
}

void KApplication::removeScreenModeChangeWidget(QWidget *widget)
{
    m_screenModeWidgets.removeAll(QPointer<QWidget>(widget));
    m_screenModeWidgets.removeAll(QPointer<QWidget>());
}

QList<QWidget *> KApplication::screenModeChangeWidgets() const
{
    QList<QWidget *> widgets;
    for (const QPointer<QWidget> &widget : m_screenModeWidgets) {
        if (widget)
            widgets.append(widget.data());
    }
    return widgets;
}

int KApplication::screenMode() const
{
    return m_screenMode;
}

void KApplication::setScreenMode(int mode)
{
    m_screenMode = mode;
    // A receiver may delete other registered widgets; the guarded copy skips them.
    const QList<QPointer<QWidget>> widgets = m_screenModeWidgets;
    for (const QPointer<QWidget> &widget : widgets) {
        if (!widget)
            continue;
        QEvent event(KHostEvent::type(KHostEvent::ScreenModeChanged));
        QCoreApplication::sendEvent(widget.data(), &event);
    }
    m_screenModeWidgets.removeAll(QPointer<QWidget>());
}

void KApplication::forgetMainWindow(KMainWindow *window)
{
    m_mainWindows.removeAll(QPointer<KMainWindow>(window));
    m_mainWindows.removeAll(QPointer<KMainWindow>());
}

void KApplication::registerMainWindow(KMainWindow *window)
{
    if (!window)
        return;
    m_mainWindows.removeAll(QPointer<KMainWindow>());
    for (const QPointer<KMainWindow> &known : qAsConst(m_mainWindows)) {
        if (known == window)
            return;
    }
    m_mainWindows.append(window);
}
