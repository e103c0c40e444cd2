#pragma once

#include <corva/corva_global.h>

#include <QMdiSubWindow>
#include <QPointer>

class IKDocument;
class QPlainTextEdit;

// A sub-window of the MDI area showing one document: its title and its text. The document is
// not owned; the sub-window closes itself when the document is destroyed, and closing the
// sub-window closes (deletes later) the document.
class CORVA_EXPORT KxSubWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit KxSubWindow(IKDocument *document, QWidget *parent = nullptr);
    ~KxSubWindow() override;

    IKDocument *document() const;
    QPlainTextEdit *textWidget() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<IKDocument> m_document;
    QPlainTextEdit *m_textWidget = nullptr;
};
