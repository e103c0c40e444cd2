#include "corva/kxsubwindow.h"

#include <corva/ikdocument.h>

#include <QCloseEvent>
#include <QPlainTextEdit>

KxSubWindow::KxSubWindow(IKDocument *document, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_document(document)
    , m_textWidget(new QPlainTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_textWidget);
    if (!document)
        return;
    setWindowTitle(document->title());
    // Filled before the editor's signal is connected, so this first text is not written back to
    // the document.
    m_textWidget->setPlainText(document->text());
    connect(document, &IKDocument::titleChanged, this, &QWidget::setWindowTitle);
    connect(document, &IKDocument::textChanged, this, [this]() {
        // The comparison ends the round trip: typing updates the document, whose signal finds
        // equal texts here. Setting the text again would reset the cursor and the undo history.
        if (m_document && m_textWidget->toPlainText() != m_document->text())
            m_textWidget->setPlainText(m_document->text());
    });
    connect(m_textWidget, &QPlainTextEdit::textChanged, this, [this]() {
        if (m_document)
            m_document->setText(m_textWidget->toPlainText());
    });
    // m_document is already null when destroyed arrives, so closeEvent does not schedule a second
    // deletion.
    connect(document, &QObject::destroyed, this, &QWidget::close);
}

KxSubWindow::~KxSubWindow() = default;

IKDocument *KxSubWindow::document() const
{
    return m_document.data();
}

QPlainTextEdit *KxSubWindow::textWidget() const
{
    return m_textWidget;
}

void KxSubWindow::closeEvent(QCloseEvent *event)
{
    // Closing the sub-window closes its document.
    if (m_document)
        m_document->deleteLater();
    QMdiSubWindow::closeEvent(event);
}
