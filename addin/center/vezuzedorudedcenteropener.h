#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// Opens the recommendation center over the current main window and runs it modally; apps the
// page runs are passed to appTriggered while it is open.
class VEzuZedorudedCenterOpener
{
public:
    static QString workbenchHostSettingKey();
    static QString defaultWorkbenchHost();
    // The configured workbench host when it is a bare web origin, else the default (logged).
    static QString workbenchHost();
    // The workbench page for the current skin and host application.
    static QString centerAddress();

    // Returns when the dialog has closed.
    static void open(const QJsonObject &effectiveApps,
                     const std::function<void(const QString &appId)> &appTriggered);
};
