#pragma once

// What the tests of the demo host as a real process share: a temporary folder for its home,
// scenario files and outputs, and the run itself.

#include "demohostrun.h"

#include <QJsonObject>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DemoHostProgramFixture
{
protected:
    // Run from init: a fresh folder for every function.
    void initFunction();

    DemoHostRun run(const QStringList &arguments);
    QString write(const QString &name, const QByteArray &text);
    QStringList outputArguments() const;
    QJsonObject readJson(const QString &path);

    QScopedPointer<QTemporaryDir> m_dir;
};
