#pragma once

// The host the command tests run in: one application object for the process, a temporary host
// home, the add-in's skin package, the host style and a telemetry file.

#include <corva/kappskin.h>
#include <corva/kvexastyle.h>
#include <corva/kxapplication.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <memory>

// The catalog the tooltip and access tests run against: two loaded apps, one of which the
// panel buttons name.
inline KAppMgr *newTwoAppCatalog()
{
    auto *appMgr = new KAppMgr;
    appMgr->loadCatalog(QJsonArray(
        { QJsonObject({ { QStringLiteral("id"), QStringLiteral("pdf2word") },
                        { QStringLiteral("name"), QStringLiteral("PDF to Word") } }),
          QJsonObject({ { QStringLiteral("id"), QStringLiteral("ocr") },
                        { QStringLiteral("name"), QStringLiteral("Text from picture") } }) }));
    appMgr->setLoaded();
    return appMgr;
}

class CommandsTestEnv
{
public:
    explicit CommandsTestEnv(const char *name)
    {
        m_argv0 = QByteArray(name);
        m_argvData[0] = m_argv0.data();
        m_app = std::make_unique<KxApplication>(m_argc, m_argvData);
        QCoreApplication::setApplicationName(QStringLiteral("vexa"));
        dirs::setOfficeHome(m_home.path());
        QApplication::setStyle(new KVEXAStyle);
        KAppSkin *skin = m_app->skin();
        skin->setDarkSkin(false);
        skin->addSubPackage(QStringLiteral("vezuzedoruded"),
                            QStringLiteral(ER_SOURCE_DIR "/addin/mui/default/theme"));
        auto *dcInfo = new KDcInfoC;
        dcInfo->setOutputFilePath(telemetryPath());
        m_app->setDcInfo(dcInfo);
        m_app->setUrlOpeningEnabled(false);
    }

    KxApplication *app() const { return m_app.get(); }
    QString home() const { return m_home.path(); }
    QString telemetryPath() const { return m_home.filePath(QStringLiteral("events.jsonl")); }

    // The events in the telemetry file, oldest first; the sink writes in batches, so what was
    // posted so far is written first.
    QList<QJsonObject> telemetryEvents() const
    {
        QList<QJsonObject> events;
        flushTelemetry();
        QFile file(telemetryPath());
        if (!file.open(QIODevice::ReadOnly))
            return events;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.trimmed().isEmpty())
                events.append(QJsonDocument::fromJson(line).object());
        }
        return events;
    }
    void clearTelemetry() const
    {
        flushTelemetry();
        QFile::remove(telemetryPath());
    }
    void flushTelemetry() const
    {
        if (KDcInfoC *dcInfo = m_app->getDcInfo())
            dcInfo->flush();
    }

private:
    QTemporaryDir m_home;
    int m_argc = 1;
    QByteArray m_argv0;
    char *m_argvData[2] = { nullptr, nullptr };
    std::unique_ptr<KxApplication> m_app;
};
