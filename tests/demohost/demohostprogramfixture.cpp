/*
 * Keeps what a demo host run reads and writes inside one temporary folder. initFunction has to
 * come first, since run, write and outputArguments build their paths from m_dir; readJson takes a
 * full path, such as one of those in outputArguments.
 */
#include "demohostprogramfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

void DemoHostProgramFixture::initFunction()
{
    // reset deletes the previous QTemporaryDir, which removes its folder from disk, so no output
    // of an earlier function can pass for a new one.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

DemoHostRun DemoHostProgramFixture::run(const QStringList &arguments)
{
    return runDemoHost(QStringList { QStringLiteral("--offscreen"), QStringLiteral("--home"),
                                     m_dir->filePath(QStringLiteral("home")) }
                       + arguments);
}

QString DemoHostProgramFixture::write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir->filePath(name);
    // QFile does not create folders, and name may hold subfolders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    file.write(text);
    return path;
}

QStringList DemoHostProgramFixture::outputArguments() const
{
    return { QStringLiteral("--dump-tab"),   m_dir->filePath(QStringLiteral("out/dump.json")),
             QStringLiteral("--log"),        m_dir->filePath(QStringLiteral("out/host.log")),
             QStringLiteral("--telemetry"),  m_dir->filePath(QStringLiteral("out/telemetry.jsonl")),
             QStringLiteral("--screenshot"), m_dir->filePath(QStringLiteral("out/end.png")),
             QStringLiteral("--output-dir"), m_dir->filePath(QStringLiteral("out")) };
}

QJsonObject DemoHostProgramFixture::readJson(const QString &path)
{
    return readJsonFile(path);
}
