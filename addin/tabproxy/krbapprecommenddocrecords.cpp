/*
 * Keeps the newest record per document under the numeric address of its object, beside a guarded
 * pointer, so that a bare address can be turned back into a live document.
 */
#include "tabproxy/krbapprecommenddocrecords.h"

#include <corva/ikdocument.h>

KRbAppRecommendDocRecords::KRbAppRecommendDocRecords(QObject *parent)
    : QObject(parent)
{ }

void KRbAppRecommendDocRecords::store(IKDocument *document, const KRbAppRecommendInfo &info)
{
    if (!document)
        return;
    const quintptr key = reinterpret_cast<quintptr>(document);
    // Connected on the first store only: storing again for a known document replaces its record
    // without adding a second connection.
    if (!m_records.contains(key)) {
        // A closed document's record goes with it, so a later object at the same address
        // never inherits it.
        connect(document, &QObject::destroyed, this, [this, key]() { m_records.remove(key); });
    }
    m_records.insert(key, Record { document, info });
}

bool KRbAppRecommendDocRecords::contains(IKDocument *document) const
{
    return m_records.contains(reinterpret_cast<quintptr>(document));
}

IKDocument *KRbAppRecommendDocRecords::find(quintptr address, KRbAppRecommendInfo *info) const
{
    const auto it = m_records.constFind(address);
    // The guarded pointer becomes null when the document is destroyed, so a stale address yields
    // null.
    if (it == m_records.constEnd() || !it->document)
        return nullptr;
    if (info)
        *info = it->info;
    return it->document;
}
