/*
 * Checks KAppTranslators by what a user and a log reader would see: the text translate() returns
 * for one probe string, and the lines in the lite log file. The cases install a compiled
 * translation from LITE_MUI_DIR; where that macro is not defined, initTestCase() skips the run.
 * Each case has its own translators object on the stack, so an installation must not outlive the
 * case that made it.
 */
#include <corvalite/kapptranslators.h>
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Looks the string up anew at each call; when no installed translation has it, Qt hands back the
// source text, "Recent Use".
QString probe()
{
    return QCoreApplication::translate("KLiteProbe", "Recent Use");
}
} // namespace

class TestLiteTranslators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifndef LITE_MUI_DIR
        QSKIP("lrelease is not installed: no compiled translation to load");
#endif
        QVERIFY(m_home.isValid());
        dirs::setOfficeHome(m_home.path());
    }

    // Each function counts only the log lines it caused.
    void init()
    {
        // The result is ignored because there may be no log yet.
        QFile::remove(KxLoggerLite::logFilePath());
    }

    void installFromTheLanguageFolder()
    {
#ifdef LITE_MUI_DIR
        KAppTranslators translators;
        translators.setLanguage(QStringLiteral("zh_CN"));
        const QString dir = QStringLiteral(LITE_MUI_DIR);
        // The return value counts the files that were loaded: two names are asked for and one
        // exists, so 1.
        QCOMPARE(translators.installTranslation(
                     dir, { QStringLiteral("liteprobe.qm"), QStringLiteral("missing.qm") }),
                 1);
        QCOMPARE(probe(), QStringLiteral("最近使用"));
        // A second install of the same folder replaces the first rather than stacking.
        QCOMPARE(translators.installTranslation(dir, { QStringLiteral("liteprobe.qm") }), 1);
        QCOMPARE(translators.installedDirectories().size(), 1);
        // The same folder spelled without the trailing separator is the same folder.
        translators.uninstallTranslation(dir.chopped(1));
        QCOMPARE(probe(), QStringLiteral("Recent Use"));
        QVERIFY(translators.installedDirectories().isEmpty());

        const QStringList log = readLog();
        // Only the first install asked for missing.qm, so one line is expected from the whole
        // case.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().endsWith(QStringLiteral("/mui/zh_CN/missing.qm.")),
                 qPrintable(log.first()));
#endif
    }

    void otherLanguageFindsNothing()
    {
#ifdef LITE_MUI_DIR
        KAppTranslators translators;
        translators.setLanguage(QStringLiteral("de_DE"));
        QCOMPARE(translators.installTranslation(QStringLiteral(LITE_MUI_DIR),
                                                { QStringLiteral("liteprobe.qm") }),
                 0);
        QCOMPARE(probe(), QStringLiteral("Recent Use"));
#endif
    }

    void destructionRemovesTranslations()
    {
#ifdef LITE_MUI_DIR
        {
            KAppTranslators translators;
            translators.setLanguage(QStringLiteral("zh_CN"));
            translators.installTranslation(QStringLiteral(LITE_MUI_DIR),
                                           { QStringLiteral("liteprobe.qm") });
            QCOMPARE(probe(), QStringLiteral("最近使用"));
        }
        QCOMPARE(probe(), QStringLiteral("Recent Use"));
#endif
    }

private:
    // Takes the log: the file is removed after reading, so a second call gives an empty list, as a
    // missing file does.
    QStringList readLog()
    {
        QFile file(KxLoggerLite::logFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The newline that ends the last entry leaves an empty piece after the split, which would
        // count as a line.
        lines.removeAll(QString());
        file.remove();
        return lines;
    }

    QTemporaryDir m_home;
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteTranslators test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litetranslators.moc"
