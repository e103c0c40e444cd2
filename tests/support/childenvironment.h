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

// The same environment for a program that starts the web engine: at its exit the leak checker of
// a sanitizer build crashes (see er_test_runs_web_engine), so it runs without the leak check and
// keeps the address and undefined-behaviour checks.
inline QProcessEnvironment withoutLeakCheck(QProcessEnvironment environment)
{
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                               + QStringLiteral(":detect_leaks=0"));
    return environment;
}
