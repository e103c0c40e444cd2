#pragma once

#include <corva/corva_global.h>
#include <corva/krbapprecommendinfo.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class IKDocument;

// The host's recommendation service as the add-in sees it: one record per document, reported
// with recRibbonDetected, and the app-center actions the add-in notifies.
//
// The host program stores a record (setRecRibbonInfo) and later reports it
// (reportRecRibbonDetected): only then is the document "detected". A destroyed document's
// record is dropped.
class CORVA_EXPORT KxAppCenterDelegate : public QObject
{
    Q_OBJECT
public:
    struct Action
    {
        QString name;
        QVariantMap values;
    };

    explicit KxAppCenterDelegate(QObject *parent = nullptr);
    ~KxAppCenterDelegate() override;

    // Whether the record of the document has been reported; false for null.
    bool isRecRibbonDetected(IKDocument *document) const;
    // The stored record; an empty record for null or a document without one.
    KRbAppRecommendInfo getRecRibbonInfo(IKDocument *document) const;
    // Records the action: a host log line, appCenterActionNotified, and the action list.
    void notifyAppCenterAction(const QString &name, const QVariantMap &values);

    // Host side.
    void setRecRibbonInfo(IKDocument *document, const KRbAppRecommendInfo &info);
    bool hasRecRibbonInfo(IKDocument *document) const;
    // Marks the document detected and emits recRibbonDetected; false for null or a document
    // without a stored record.
    bool reportRecRibbonDetected(IKDocument *document);
    void removeRecRibbonInfo(IKDocument *document);
    bool isAppRecommendEnabled() const;
    // Emits appRecommendStatusChanged(enabled) (also when the value is unchanged: the host
    // repeats a status to re-announce it).
    void setAppRecommendStatus(bool enabled);
    QList<Action> notifiedActions() const;
    void clearNotifiedActions();

Q_SIGNALS:
    void recRibbonDetected(IKDocument *document);
    void appRecommendStatusChanged(bool enabled);
    void appCenterActionNotified(const QString &name, const QVariantMap &values);

private:
    struct Record
    {
        QPointer<IKDocument> document;
        KRbAppRecommendInfo info;
        bool detected = false;
    };
    void forget(QObject *document);

    QHash<const QObject *, Record> m_records;
    QList<Action> m_actions;
    bool m_enabled = true;
};
