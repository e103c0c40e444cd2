#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

// The picture tests' second host process (imagecachehelper), built beside them.
inline QString imageCacheHelperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/imagecachehelper");
}

// The configuration step lines a helper run wrote to its debugger output (standard error).
inline QStringList imageCacheHelperStepLines(const QStringList &arguments)
{
    QProcess helper;
    helper.start(imageCacheHelperPath(), arguments);
    if (!helper.waitForFinished(90000))
        return { QStringLiteral("helper did not finish") };
    QStringList lines;
    const QStringList all
        = QString::fromUtf8(helper.readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString &line : all) {
        if (line.startsWith(QLatin1String("appconfig ")))
            lines << line;
    }
    return lines;
}
