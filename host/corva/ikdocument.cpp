/*
 * Holds a document's id, title and text. The setters store before they signal and ignore an equal
 * value, so a receiver that writes the same text back does not start a loop.
 */
#include <corva/ikdocument.h>

IKDocument::IKDocument(const QString &id, const QString &title, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_title(title)
{ }

IKDocument::~IKDocument() = default;

QString IKDocument::id() const
{
    return m_id;
}

QString IKDocument::title() const
{
    return m_title;
}

void IKDocument::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

QString IKDocument::text() const
{
    return m_text;
}

void IKDocument::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
