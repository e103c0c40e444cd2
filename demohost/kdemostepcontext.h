#pragma once

#include "kdemooptions.h"
#include "kdemoscenario.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class KCommand;
class KDemoAddinLoader;
class KDemoHost;
class KxMainWindow;
class QObject;

// What the steps of one run share: the host and the add-in they drive, the scenario they come
// from, where their files go, the widget the pointer is over, and a step's request to end the
// run.
class KDemoStepContext
{
public:
    KDemoStepContext(KDemoHost *host, KDemoAddinLoader *addin, const KDemoScenario &scenario,
                     const KDemoOptions &options, QObject *owner);

    KDemoHost *host() const { return m_host; }
    KDemoAddinLoader *addin() const { return m_addin; }
    const KDemoScenario &scenario() const { return m_scenario; }
    // What a step leaves running after its call (timers, waits) ends with this object.
    QObject *owner() const { return m_owner; }
    // The output path of a step's file argument.
    QString outputPath(const QString &fileName) const;

    KxMainWindow *currentWindow() const;
    // The current window's command with this id, the recommendation tab's own actions
    // included; null with a problem naming the window otherwise.
    KCommand *findCommand(const QString &id, QString *problem) const;

    QWidget *hovered() const { return m_hovered; }
    void setHovered(QWidget *widget) { m_hovered = widget; }

    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

private:
    KDemoHost *m_host;
    KDemoAddinLoader *m_addin;
    KDemoScenario m_scenario;
    KDemoOptions m_options;
    QObject *m_owner;
    QPointer<QWidget> m_hovered;
    bool m_quitRequested = false;
};
