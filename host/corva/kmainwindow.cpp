#include "corva/kmainwindow.h"

#include <corva/kapplication.h>
#include <corva/kcommands.h>
#include <corva/kmdiarea.h>
#include <corva/krbtabwidget.h>

#include <QEvent>
#include <QVBoxLayout>

KMainWindow::KMainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_commands(new KCommands(this))
{
    auto *central = new QWidget(this);
    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_mdiArea = new KMdiArea(central);
    m_layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
}

KMainWindow::~KMainWindow()
{
    // A window being destroyed is no longer one of the application's windows, and its header
    // bar goes before its commands, so that nobody hears of tab changes of a dying window.
    if (auto *app = KApplication::instance())
        app->forgetMainWindow(this);
    delete m_headerBar.data();
}

KCommands *KMainWindow::commands() const
{
    return m_commands;
}

KRbTabWidget *KMainWindow::headerBar() const
{
    return m_headerBar.data();
}

KRbTabWidget *KMainWindow::createHeaderBar()
{
    if (m_headerBar)
        return m_headerBar.data();
    m_headerBar = new KRbTabWidget(centralWidget());
    m_layout->insertWidget(0, m_headerBar.data());
    emit headerBarReady(m_headerBar.data());
    return m_headerBar.data();
}

KMdiArea *KMainWindow::getMdiArea() const
{
    return m_mdiArea;
}

void KMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit windowActivated();
}
