#include "corva/kxmainwindow.h"

#include <corva/ikdocument.h>
#include <corva/kmdiarea.h>
#include <corva/kxsubwindow.h>

#include <QCloseEvent>

KxMainWindow::KxMainWindow(QWidget *parent)
    : KMainWindow(parent)
{
    // The area also reports null when no sub-window is active; the cast then gives null and no
    // signal is emitted.
    connect(getMdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        auto *sub = qobject_cast<KxSubWindow *>(window);
        if (sub && sub->document())
            emit documentSubWindowActivated(sub->document());
    });
}

KxMainWindow::~KxMainWindow() = default;

void KxMainWindow::closeEvent(QCloseEvent *event)
{
    // The base class decides first. If it ignores the event, the window stays open and so do its
    // documents.
    KMainWindow::closeEvent(event);
    // Closing the window closes the documents shown in it.
    if (event->isAccepted()) {
        const QList<IKDocument *> shown = documents();
        for (IKDocument *document : shown)
            document->deleteLater();
    }
}

KxSubWindow *KxMainWindow::addDocument(IKDocument *document)
{
    if (!document)
        return nullptr;
    if (KxSubWindow *existing = subWindowOf(document))
        return existing;
    auto *sub = new KxSubWindow(document);
    // The area becomes the parent of the sub-window and so owns it.
    getMdiArea()->addSubWindow(sub);
    if (getMdiArea()->viewMode() == QMdiArea::TabbedView)
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

KxSubWindow *KxMainWindow::subWindowOf(const IKDocument *document) const
{
    // A sub-window whose document is gone also answers null, so a null argument must not reach the
    // comparison below.
    if (!document)
        return nullptr;
    const QList<QMdiSubWindow *> windows = getMdiArea()->subWindowList();
    for (QMdiSubWindow *window : windows) {
        auto *sub = qobject_cast<KxSubWindow *>(window);
        if (sub && sub->document() == document)
            return sub;
    }
    return nullptr;
}

IKDocument *KxMainWindow::activeDocument() const
{
    auto *sub = qobject_cast<KxSubWindow *>(getMdiArea()->currentSubWindow());
    return sub ? sub->document() : nullptr;
}

QList<IKDocument *> KxMainWindow::documents() const
{
    QList<IKDocument *> documents;
    const QList<QMdiSubWindow *> windows = getMdiArea()->subWindowList();
    for (QMdiSubWindow *window : windows) {
        auto *sub = qobject_cast<KxSubWindow *>(window);
        if (sub && sub->document())
            documents.append(sub->document());
    }
    return documents;
}
