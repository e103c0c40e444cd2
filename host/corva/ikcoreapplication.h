#pragma once

#include <corva/corva_global.h>

#include <QList>
#include <QObject>
#include <QPointer>

class IKDocument;

// The document side of the application: the open documents and the active one.
class CORVA_EXPORT IKCoreApplication : public QObject
{
    Q_OBJECT
public:
    explicit IKCoreApplication(QObject *parent = nullptr);
    ~IKCoreApplication() override;

    // Null when no document is active (or the active one was closed).
    IKDocument *activeDocument() const;
    QList<IKDocument *> documents() const;
    IKDocument *findDocument(const QString &id) const;

    // Host side. A document leaves the list when it is destroyed.
    void addDocument(IKDocument *document);
    void setActiveDocument(IKDocument *document);

Q_SIGNALS:
    void activeDocumentChanged(IKDocument *document);

private:
    QList<QPointer<IKDocument>> m_documents;
    QPointer<IKDocument> m_active;
};
