// A tool button's size hint keeps the caption's measured width between asks: it must still
// follow every change of the caption and the font.

#include <corva/ktoolbutton.h>
#include <corvalite/kdirs.h>

#include <QTemporaryDir>
#include <QtTest>

class TstKToolButtonSize : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeHintFollowsCaptionAndFont_data();
    void sizeHintFollowsCaptionAndFont();

private:
    QTemporaryDir m_home;
};

void TstKToolButtonSize::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
}

void TstKToolButtonSize::sizeHintFollowsCaptionAndFont_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("widthChange"); // -1 narrower, 0 the same, 1 wider

    QTest::newRow("the same caption and font") << QStringLiteral("Word count") << 12 << 0;
    QTest::newRow("a longer caption") << QStringLiteral("Word count and characters") << 12 << 1;
    QTest::newRow("a shorter caption") << QStringLiteral("Word") << 12 << -1;
    QTest::newRow("a larger font") << QStringLiteral("Word count") << 24 << 1;
    QTest::newRow("a smaller font") << QStringLiteral("Word count") << 8 << -1;
}

void TstKToolButtonSize::sizeHintFollowsCaptionAndFont()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(int, widthChange);

    KToolButton button;
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont font = button.font();
    font.setPixelSize(12);
    button.setFont(font);
    button.setText(QStringLiteral("Word count"));
    const int before = button.sizeHint().width();
    QCOMPARE(button.minimumSizeHint().width(), before);

    font.setPixelSize(pixelSize);
    button.setFont(font);
    button.setText(caption);
    const int after = button.sizeHint().width();
    QCOMPARE(after > before ? 1 : after < before ? -1 : 0, widthChange);
    QCOMPARE(button.minimumSizeHint().width(), after);
}

QTEST_MAIN(TstKToolButtonSize)
#include "tst_ktoolbuttonsize.moc"
