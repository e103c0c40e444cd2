#pragma once

#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

// The tests run inside a real host application object with its default services, whose home
// is a fresh temporary folder, never the user's.
#define ER_CONFIG_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        if (!home.isValid())                                                                       \
            return 2;                                                                              \
        dirs::setOfficeHome(home.path());                                                          \
        KCoreApplication app(argc, argv);                                                          \
        app.installDefaultServices();                                                              \
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);                                \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
