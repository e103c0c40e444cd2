#pragma once

#include "kdemoaddinloader.h"

#include <corva/kmainwindow.h>
#include <corva/kxapplication.h>

#include <QCoreApplication>
#include <QPointer>

// Ends a demo host that ran the add-in inside the test process, in the suite's order: the exit
// messages, then the windows that hold the add-in's commands. The module stays mapped to the
// end of the process, since Qt's process-wide caches still hold what it made.
inline void endInProcessHost(KDemoAddinLoader &addin)
{
    addin.sendExitMessages();
    for (QPointer<KMainWindow> window : KxApplication::instance()->getMainWindows())
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    addin.keepLoadedUntilExit();
}
