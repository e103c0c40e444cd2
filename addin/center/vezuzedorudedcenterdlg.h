#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QSize>
#include <QString>

class QPushButton;
class QStackedLayout;
class VEzuZedorudedCenterDlgMainWidget;

// The recommendation center: a small frameless modal dialog holding the workbench web page.
// Until the first page has loaded it shows a waiting page with a close button of its own.
class VEzuZedorudedCenterDlg : public QDialog
{
    Q_OBJECT
public:
    enum Page {
        WebPage = 0,
        WaitingPage = 1,
    };

    // effectiveApps: the tab's effective apps, which the page's recent-app list is read with.
    VEzuZedorudedCenterDlg(QWidget *parent, const QJsonObject &effectiveApps,
                           const QString &address);
    ~VEzuZedorudedCenterDlg() override;

    QJsonObject effectiveApps() const;
    QStackedLayout *stack() const;
    QWidget *titleBar() const;
    QPushButton *closeButton() const;
    VEzuZedorudedCenterDlgMainWidget *mainWidget() const;

    static QString closeButtonStyleSheet(bool dark);

Q_SIGNALS:
    void appTriggered(QString appId);

public Q_SLOTS:
    void onClose();
    void onWindowSizeChange(const QSize &windSize);

private:
    void initUi(const QString &address);
    QWidget *createWaitingPage(bool dark);

    QJsonObject m_effectiveApps;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_titleBar = nullptr;
    QPushButton *m_closeButton = nullptr;
    VEzuZedorudedCenterDlgMainWidget *m_mainWidget = nullptr;
};
