#pragma once

#include "childenvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The demo host program run as a real process to its end, with what it wrote to standard error
// and output.
struct DemoHostRun
{
    int exitCode = -1;
    QString errors;
    QString output;
};

inline DemoHostRun runDemoHost(const QStringList &arguments,
                               const QProcessEnvironment &environment = childEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(ER_BIN_DIR "/demohost"));
    process.setArguments(arguments);
    process.start();
    DemoHostRun result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.errors = QStringLiteral("demohost did not finish");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = QString::fromUtf8(process.readAllStandardError());
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// An output file of a run read as a JSON object; empty when it is missing or no object.
inline QJsonObject readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}
