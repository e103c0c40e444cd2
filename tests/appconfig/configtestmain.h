#pragma once

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

// The tests run inside a real host application object with its default services, whose home
// is "<fresh temporary folder>/home", never the user's; the folder around it is the test's
// alone, so a test can see whatever lands beside the home.
#define ER_CONFIG_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        if (!home.isValid())                                                                       \
            return 2;                                                                              \
        QDir(home.path()).mkpath(QStringLiteral("home"));                                          \
        dirs::setOfficeHome(home.path() + QStringLiteral("/home"));                                \
        KCoreApplication app(argc, argv);                                                          \
        app.installDefaultServices();                                                              \
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);                                \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
