#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>

// A build tree of the same sources against the other Qt major, for the tests that run programs
// of both builds: $ER_OTHER_QT_BUILD_DIR, or else the ER_OTHER_QT_BUILD_DIR the tree was
// configured with (ER_OTHER_QT_BUILD_DIR_DEFAULT). Empty when neither names a folder that is
// there.
inline QString otherQtBuildDir()
{
    QString dir
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ER_OTHER_QT_BUILD_DIR"));
#ifdef ER_OTHER_QT_BUILD_DIR_DEFAULT
    if (dir.isEmpty())
        dir = QStringLiteral(ER_OTHER_QT_BUILD_DIR_DEFAULT);
#endif
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QString();
    return QDir(dir).absolutePath();
}

// Why a test that needs the other build does not run, for its skip message.
inline QString otherQtBuildMissing(const QString &what)
{
    return QStringLiteral("no build of the other Qt major with %1: build one (the default and "
                          "qt6 presets look in each other's tree) or set ER_OTHER_QT_BUILD_DIR")
        .arg(what);
}
