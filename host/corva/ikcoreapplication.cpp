/*
 * Keeps the open documents as guarded pointers, so a destroyed document reads as null and lookups
 * skip it without being told. Activating a document lists it as well.
 */
#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>

IKCoreApplication::IKCoreApplication(QObject *parent)
    : QObject(parent)
{ }

IKCoreApplication::~IKCoreApplication() = default;

IKDocument *IKCoreApplication::activeDocument() const
{
    return m_active.data();
}

QList<IKDocument *> IKCoreApplication::documents() const
{
    QList<IKDocument *> documents;
    for (const QPointer<IKDocument> &document : m_documents) {
        if (document)
            documents.append(document.data());
    }
    return documents;
}

IKDocument *IKCoreApplication::findDocument(const QString &id) const
{
    for (const QPointer<IKDocument> &document : m_documents) {
        if (document && document->id() == id)
            return document.data();
    }
    return nullptr;
}

void IKCoreApplication::addDocument(IKDocument *document)
{
    if (!document || documents().contains(document))
        return;
    // The const readers only skip the entries of destroyed documents; they are dropped here, when
    // the next document is added.
    m_documents.removeAll(QPointer<IKDocument>());
    m_documents.append(document);
}

void IKCoreApplication::setActiveDocument(IKDocument *document)
{
    if (document)
        addDocument(document);
    // A destroyed active document already reads as null, so passing null after its destruction
    // emits nothing.
    if (m_active == document)
        return;
    m_active = document;
    emit activeDocumentChanged(document);
}
