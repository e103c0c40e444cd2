#pragma once

#include <QProcessEnvironment>

// The environment for a program a test starts: this process's own with the locale pinned to
// C.UTF-8. The host and the add-in translate their texts by the system locale, so a child run
// from a shell set to another language would otherwise answer in it. A test that wants a language
// sets it on the returned environment.
inline QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}
