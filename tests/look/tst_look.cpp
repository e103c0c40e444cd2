// The add-in's shared looks: a colour written for a style sheet reads back as the same colour,
// and the skin's darkness follows the application's skin, which may be missing.

#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kappskin.h>

#include <QLabel>
#include <QtTest>

class TestLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each data row of each test function, not just once per function.
    void init();

    void styleSheetColor_data();
    void styleSheetColor();
    void darkSkin_data();
    void darkSkin();
};

void TestLook::init()
{
    // The last darkSkin() row leaves the application without a skin, and darkSkin() calls through
    // skin() without a check, so each row has to start with a skin of its own.
    KApplication::instance()->setSkin(new KAppSkin);
}

void TestLook::styleSheetColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");

    // The text has alpha first while the QColor constructor takes it last: QColor(0xff, 0xff,
    // 0xff, 0xe6) must give #e6ffffff. An opaque colour still carries its ff.
    QTest::newRow("opaque") << QColor(0x36, 0x42, 0x5a) << QStringLiteral("#ff36425a");
    QTest::newRow("translucent white")
        << QColor(0xff, 0xff, 0xff, 0xe6) << QStringLiteral("#e6ffffff");
    QTest::newRow("half transparent black") << QColor(0, 0, 0, 0x80) << QStringLiteral("#80000000");
    QTest::newRow("transparent white")
        << QColor(0xff, 0xff, 0xff, 0) << QStringLiteral("#00ffffff");
    QTest::newRow("nearly transparent blue")
        << QColor(0, 0, 0xff, 0x08) << QStringLiteral("#080000ff");
}

void TestLook::styleSheetColor()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);

    const QString written = KAddinLook::styleSheetColor(color);
    QCOMPARE(written, text);

    QLabel label;
    label.setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(written));
    // The label is not shown, so this call is what applies the style sheet to its palette; without
    // it the next line would read the default text colour.
    label.ensurePolished();
    QCOMPARE(label.palette().color(label.foregroundRole()).rgba(), color.rgba());
}

void TestLook::darkSkin_data()
{
    QTest::addColumn<bool>("darkSkin");
    QTest::addColumn<bool>("skinTakenAway");
    QTest::addColumn<bool>("dark");

    QTest::newRow("light skin") << false << false << false;
    QTest::newRow("dark skin") << true << false << true;
    // The skin is dark before it is removed, so a true here would mean that the old answer had
    // been kept.
    QTest::newRow("dark skin taken away") << true << true << false;
}

void TestLook::darkSkin()
{
    QFETCH(bool, darkSkin);
    QFETCH(bool, skinTakenAway);
    QFETCH(bool, dark);

    KApplication *app = KApplication::instance();
    app->skin()->setDarkSkin(darkSkin);
    if (skinTakenAway)
        app->setSkin(nullptr);
    QCOMPARE(KAddinLook::isDarkSkin(), dark);
}

int main(int argc, char **argv)
{
    KApplication app(argc, argv);
    TestLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_look.moc"
