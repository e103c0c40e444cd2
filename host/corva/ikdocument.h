#pragma once

#include <corva/corva_global.h>

#include <QObject>
#include <QString>

// An open document: its id (stable, chosen by the host program), its title and its text.
class CORVA_EXPORT IKDocument : public QObject
{
    Q_OBJECT
public:
    IKDocument(const QString &id, const QString &title, QObject *parent = nullptr);
    ~IKDocument() override;

    QString id() const;
    QString title() const;
    void setTitle(const QString &title);
    QString text() const;
    void setText(const QString &text);

Q_SIGNALS:
    void titleChanged(const QString &title);
    void textChanged();

private:
    QString m_id;
    QString m_title;
    QString m_text;
};
