#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// The expected lists of ids and texts, written as plain literals.
inline QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromUtf8(name));
    return result;
}
