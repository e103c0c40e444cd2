#include "corva/kxappcenterdelegate.h"

#include <corva/ikdocument.h>
#include <corvalite/kxloggerlite.h>

#include <QJsonDocument>
#include <QJsonObject>

KxAppCenterDelegate::KxAppCenterDelegate(QObject *parent)
    : QObject(parent)
{ }

KxAppCenterDelegate::~KxAppCenterDelegate() = default;

// The null and end tests come first, since the iterator may be read only when an entry was found.
bool KxAppCenterDelegate::isRecRibbonDetected(IKDocument *document) const
{
    const auto it = m_records.constFind(document);
    return document && it != m_records.constEnd() && it->document == document && it->detected;
}

KRbAppRecommendInfo KxAppCenterDelegate::getRecRibbonInfo(IKDocument *document) const
{
    const auto it = m_records.constFind(document);
    if (!document || it == m_records.constEnd() || it->document != document)
        return KRbAppRecommendInfo();
    return it->info;
}

void KxAppCenterDelegate::notifyAppCenterAction(const QString &name, const QVariantMap &values)
{
    // The JSON text serves the log line alone; the list and the signal carry the original values.
    const QByteArray json
        = QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name is not
    // replaced.
    KxLoggerLite::writeInfo(QStringLiteral("corva"),
                            QStringLiteral("KxAppCenterDelegate::notifyAppCenterAction, name:%1, "
                                           "values:%2.")
                                .arg(name, QString::fromUtf8(json)));
    // Appended before the signal, so slots find the action in notifiedActions(). The list grows
    // until clearNotifiedActions().
    m_actions.append({ name, values });
    emit appCenterActionNotified(name, values);
}

void KxAppCenterDelegate::setRecRibbonInfo(IKDocument *document, const KRbAppRecommendInfo &info)
{
    if (!document)
        return;
    auto it = m_records.find(document);
    if (it == m_records.end() || it->document != document) {
        // A record left by a destroyed document at the same address does not carry over.
        Record record;
        record.document = document;
        record.info = info;
        m_records.insert(document, record);
        // Needed for a stale entry as well: the connection of the earlier document ended with that
        // document.
        connect(document, &QObject::destroyed, this, &KxAppCenterDelegate::forget,
                Qt::UniqueConnection);
        return;
    }
    // Only the info is replaced; a document already reported stays detected.
    it->info = info;
}

bool KxAppCenterDelegate::hasRecRibbonInfo(IKDocument *document) const
{
    const auto it = m_records.constFind(document);
    return document && it != m_records.constEnd() && it->document == document;
}

bool KxAppCenterDelegate::reportRecRibbonDetected(IKDocument *document)
{
    auto it = m_records.find(document);
    if (!document || it == m_records.end() || it->document != document)
        return false;
    // Set before the signal so that slots see the document as detected. The iterator is not used
    // afterwards, as a slot may remove the record. Each further report emits again.
    it->detected = true;
    emit recRibbonDetected(document);
    return true;
}

// Drops the detected flag along with the info, so a record stored later starts as not detected.
void KxAppCenterDelegate::removeRecRibbonInfo(IKDocument *document)
{
    if (!document)
        return;
    m_records.remove(document);
    disconnect(document, &QObject::destroyed, this, &KxAppCenterDelegate::forget);
}

bool KxAppCenterDelegate::isAppRecommendEnabled() const
{
    return m_enabled;
}

// The flag is stored and announced; the record methods do not consult it.
void KxAppCenterDelegate::setAppRecommendStatus(bool enabled)
{
    m_enabled = enabled;
    emit appRecommendStatusChanged(enabled);
}

QList<KxAppCenterDelegate::Action> KxAppCenterDelegate::notifiedActions() const
{
    return m_actions;
}

void KxAppCenterDelegate::clearNotifiedActions()
{
    m_actions.clear();
}

// Runs while the document is being destroyed, so the pointer serves only as a key and is not cast
// back to IKDocument.
void KxAppCenterDelegate::forget(QObject *document)
{
    m_records.remove(document);
}
