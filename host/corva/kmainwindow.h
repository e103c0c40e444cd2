#pragma once

#include <corva/corva_global.h>

#include <QMainWindow>
#include <QPointer>

class KCommands;
class KMdiArea;
class KRbTabWidget;
class QVBoxLayout;

// A host main window: the command table, the ribbon header bar (made on demand, so callers see
// windows without one) and the MDI area of its documents.
class CORVA_EXPORT KMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit KMainWindow(QWidget *parent = nullptr);
    ~KMainWindow() override;

    KCommands *commands() const;
    // Null until createHeaderBar().
    KRbTabWidget *headerBar() const;
    // Makes the header bar above the MDI area and emits headerBarReady once; later calls
    // return the same header bar without signal.
    KRbTabWidget *createHeaderBar();
    KMdiArea *getMdiArea() const;

Q_SIGNALS:
    void headerBarReady(KRbTabWidget *headerBar);
    // The window system made this the active window.
    void windowActivated();

protected:
    void changeEvent(QEvent *event) override;

private:
    KCommands *m_commands = nullptr;
    KMdiArea *m_mdiArea = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QPointer<KRbTabWidget> m_headerBar;
};
