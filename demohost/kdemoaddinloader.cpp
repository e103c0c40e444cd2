#include "kdemoaddinloader.h"

#include <corvalite/kdcinfoc.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFileInfo>

namespace {
const QString kLogModule = QStringLiteral("demohost");
const char kModuleBaseName[] = "vezuzedoruded";

// After these the add-in may be gone before the event loop turns again, so what it posted to
// telemetry is written at once.
const char16_t *const kEndingMessages[] = {
    u"VexaHost:QueryStateTransfer",
    u"VexaHost:DoStateTransfer",
    u"VexaHost:QueryProcessExit",
};

void flushTelemetry()
{
    if (KDcInfoC *dcInfo = KDcInfoC::instance())
        dcInfo->flush();
}
} // namespace

class KDemoAddinLoader::Reply final : public IHostMessageReply
{
public:
    void firstReply() override { ++first; }
    void secondReply() override { ++second; }
    int first = 0;
    int second = 0;
};

const char16_t *KDemoAddinLoader::loadMessage()
{
    return u"VexaHost:Load";
}

KDemoAddinLoader::KDemoAddinLoader()
    : m_reply(std::make_unique<Reply>())
{ }

// Defined here because destroying m_reply needs the complete Reply type, which the header only
// declares.
KDemoAddinLoader::~KDemoAddinLoader() = default;

QString KDemoAddinLoader::modulePath(const QString &folder)
{
#if defined(_WIN32)
    const QString suffix = QStringLiteral(".dll");
#else
    const QString suffix = QStringLiteral(".so");
#endif
    return QDir(folder).absoluteFilePath(QLatin1String(kModuleBaseName) + suffix);
}

// The error pointer must be valid, as it is written without a check, but only on failure.
bool KDemoAddinLoader::checkFolder(const QString &folder, QString *error)
{
    const QFileInfo dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("%1: add-in folder not found").arg(folder);
        return false;
    }
    // For a folder, the execute permission is what lets the module inside it be reached.
    if (!dir.isDir() || !dir.isReadable() || !dir.isExecutable()) {
        *error = QStringLiteral("%1: add-in folder is not a readable folder").arg(folder);
        return false;
    }
    const QFileInfo module(modulePath(folder));
    if (!module.isFile() || !module.isReadable()) {
        *error = QStringLiteral("%1: add-in folder holds no readable module %2")
                     .arg(folder, module.fileName());
        return false;
    }
    return true;
}

bool KDemoAddinLoader::load(const QString &folder, QString *error)
{
    if (isLoaded()) {
        *error = QStringLiteral("%1: an add-in is already loaded").arg(folder);
        return false;
    }
    if (!checkFolder(folder, error))
        return false;
    auto library = std::make_unique<QLibrary>(modulePath(folder));
    if (!library->load()) {
        *error
            = QStringLiteral("%1: cannot load the module: %2").arg(folder, library->errorString());
        return false;
    }
    // The cast is unchecked: the exported function must have exactly the signature of
    // AcceptHostMessageFunc.
    auto accept = reinterpret_cast<AcceptHostMessageFunc>(library->resolve("AcceptHostMessage"));
    if (!accept) {
        *error = QStringLiteral("%1: the module exports no AcceptHostMessage").arg(folder);
        // Destroying a QLibrary leaves its module mapped, so a rejected module has to be unloaded
        // explicitly.
        library->unload();
        return false;
    }
    m_library = std::move(library);
    m_accept = accept;
    m_loadLogged = false;
    return true;
}

bool KDemoAddinLoader::isLoaded() const
{
    return m_library && m_accept;
}

QString KDemoAddinLoader::fileName() const
{
    return m_library ? m_library->fileName() : QString();
}

int KDemoAddinLoader::send(const QString &message)
{
    if (!isLoaded())
        return -1;
    if (!m_loadLogged) {
        m_loadLogged = true;
        KxLoggerLite::writeInfo(
            kLogModule, QStringLiteral("KDemoAddinLoader::load, module:%1.").arg(fileName()));
    }
    const std::u16string name = message.toStdU16String();
    const int result = m_accept(0, 0, name.c_str(), 0, m_reply.get());
    for (const char16_t *ending : kEndingMessages) {
        if (name == ending)
            flushTelemetry();
    }
    KxLoggerLite::writeInfo(
        kLogModule,
        QStringLiteral("KDemoAddinLoader::send, message:%1, result:%2.").arg(message).arg(result));
    return result;
}

// The three results are not looked at, and with nothing loaded each send just returns -1.
void KDemoAddinLoader::sendExitMessages()
{
    send(QStringLiteral("VexaHost:QueryStateTransfer"));
    send(QStringLiteral("VexaHost:DoStateTransfer"));
    send(QStringLiteral("VexaHost:QueryProcessExit"));
}

bool KDemoAddinLoader::unload()
{
    if (!m_library)
        return false;
    m_accept = nullptr;
    flushTelemetry();
    const bool ok = m_library->unload();
    KxLoggerLite::writeInfo(kLogModule,
                            QStringLiteral("KDemoAddinLoader::unload, unloaded:%1.")
                                .arg(ok ? QStringLiteral("true") : QStringLiteral("false")));
    m_library.reset();
    return ok;
}

void KDemoAddinLoader::keepLoadedUntilExit()
{
    if (!m_library)
        return;
    m_accept = nullptr;
    KxLoggerLite::writeInfo(
        kLogModule,
        QStringLiteral("KDemoAddinLoader::keepLoadedUntilExit, module:%1.").arg(fileName()));
    // Dropping the QLibrary object does not unload the module.
    m_library.reset();
}

// The counter belongs to the host's reply object, so it can still be read after the module is
// gone.
int KDemoAddinLoader::firstReplies() const
{
    return m_reply->first;
}

int KDemoAddinLoader::secondReplies() const
{
    return m_reply->second;
}
