// The demo host's page-browser launcher: the program the add-in starts to open a video page.
// It reads the request, writes it to the host log of the home it is given (CORVA_HOME, or the
// log file named by CORVA_HOST_LOG) and opens nothing: the demo host never starts a browser.
// Exit code 0 for a well-formed request, 2 for bad arguments.
#include "kdemolaunchrequest.h"

#include <corvalite/kxloggerlite.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {
const int kBadInput = 2;

QString argumentList(const QStringList &arguments)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corva-launcher"));
    const QString logFile = qEnvironmentVariable("CORVA_HOST_LOG");
    if (!logFile.isEmpty())
        KxLoggerLite::setLogFilePath(logFile);
    const QString module = QStringLiteral("launcher");

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    KDemoLaunchRequest request;
    QString error;
    if (!request.parse(arguments, &error)) {
        KxLoggerLite::writeInfo(module,
                                QStringLiteral("corva-launcher, bad arguments, %1, arguments:%2.")
                                    .arg(error, argumentList(arguments)));
        QTextStream(stderr) << "corva-launcher: " << error << "\n";
        return kBadInput;
    }
    KxLoggerLite::writeInfo(
        module,
        QStringLiteral("corva-launcher, page browser not opened, address:%1, app:%2, toFront:%3, "
                       "arguments:%4.")
            .arg(request.address(), request.appName(),
                 request.toFront() ? QStringLiteral("true") : QStringLiteral("false"),
                 argumentList(arguments)));
    return 0;
}
