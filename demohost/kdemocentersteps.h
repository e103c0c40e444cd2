#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

class KxCommonJsApi;
class KxWebViewContainer;
class QObject;
class QWidget;

// The scenario steps that reach into the open recommendation center: calling its page API as
// its page would (jsCall) and closing it (closeCenter). The center opens from the recently-used
// group, which the runner finds like any other command.
class KDemoCenterSteps
{
public:
    using Done = std::function<void(bool done, const QString &problem)>;

    // The open center dialog, or null.
    static QWidget *findDialog();
    // Calls the method of args on the open center's page API with the page's own address once
    // the page has loaded (context bounds the wait), writes the reply to outputPath and tells
    // done how it went.
    static void call(const QJsonObject &args, const QString &outputPath, QObject *context,
                     const Done &done);
    static bool close(QString *problem);

private:
    static void writeReply(const QJsonObject &args, const QString &outputPath, KxCommonJsApi *api,
                           KxWebViewContainer *container, const Done &done);
};
