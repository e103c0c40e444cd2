#pragma once

#include <corva/krbapprecommendinfo.h>

#include <QHash>
#include <QObject>
#include <QPointer>

class IKDocument;

// The last recommendation record received for each open document, kept so that activating the
// document again rebuilds its tab. Keyed by the document object's address, the form in which
// the host names documents in its activation signal.
class KRbAppRecommendDocRecords : public QObject
{
    Q_OBJECT
public:
    explicit KRbAppRecommendDocRecords(QObject *parent);

    void store(IKDocument *document, const KRbAppRecommendInfo &info);
    bool contains(IKDocument *document) const;
    // The live document at that address, or null; info receives its record.
    IKDocument *find(quintptr address, KRbAppRecommendInfo *info) const;

private:
    struct Record
    {
        QPointer<IKDocument> document;
        KRbAppRecommendInfo info;
    };
    QHash<quintptr, Record> m_records;
};
