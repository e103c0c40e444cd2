#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The texts of the page-browser launcher's lines in a host log, without their time stamps.
inline QStringList launcherLogLines(const QString &logPath)
{
    QStringList lines;
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QString marker = QStringLiteral("[launcher] ");
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : all) {
        const int at = line.indexOf(marker);
        if (at >= 0)
            lines.append(line.mid(at + marker.size()));
    }
    return lines;
}
