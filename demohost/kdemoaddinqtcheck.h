#pragma once

#include <QList>
#include <QString>

// Which Qt an add-in folder was built against, found without loading its module: the version
// the build wrote beside the module (qtversion), or else the Qt libraries the module itself
// names as its dependencies (ELF modules only). A module of another Qt major than the host's
// brings a second Qt core into the process and crashes it, so such a folder is refused.
class KDemoAddinQtCheck
{
public:
    // The file of the add-in folder that holds the Qt version it was built against.
    static QString versionFilePath(const QString &folder);

    // The version the folder records ("5.15.8"); empty when it records none.
    static QString recordedVersion(const QString &folder);

    // False, with an error naming the folder and both versions, when the folder records another
    // Qt major than the one this process runs on, or its module depends on another one.
    static bool matchesHost(const QString &folder, QString *error);

    // The Qt majors an ELF module depends on directly (libQt5Core.so.5 gives 5), in the order
    // its dynamic section names them; empty for anything that is not an ELF module.
    static QList<int> neededQtMajors(const QString &modulePath);
};
