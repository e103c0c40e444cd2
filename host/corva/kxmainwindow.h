#pragma once

#include <corva/kmainwindow.h>

class IKDocument;
class KxSubWindow;

// The main window of the host's applications: documents shown in sub-windows of its MDI area.
// Closing the window closes (deletes later) its documents; deleting it leaves them open.
class CORVA_EXPORT KxMainWindow : public KMainWindow
{
    Q_OBJECT
public:
    explicit KxMainWindow(QWidget *parent = nullptr);
    ~KxMainWindow() override;

    // A sub-window showing the document; the existing one when it is already shown here.
    KxSubWindow *addDocument(IKDocument *document);
    // Null when the document is not shown in this window.
    KxSubWindow *subWindowOf(const IKDocument *document) const;
    // The document of the active sub-window, or null.
    IKDocument *activeDocument() const;
    QList<IKDocument *> documents() const;

protected:
    void closeEvent(QCloseEvent *event) override;

Q_SIGNALS:
    // A sub-window became active (by the user or the host program).
    void documentSubWindowActivated(IKDocument *document);
};
