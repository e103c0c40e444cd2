// A tool button's size hint keeps the caption's measured width between asks: it must still
// follow every change of the caption and the font. It works out the style's hint from that one
// measurement: it must be the hint QToolButton gives for every caption, font and style.

#include <corva/ktoolbutton.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdirs.h>

#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

class TstKToolButtonSize : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeHintFollowsCaptionAndFont_data();
    void sizeHintFollowsCaptionAndFont();
    void styleHintIsTheToolButtons_data();
    void styleHintIsTheToolButtons();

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

void TstKToolButtonSize::styleHintIsTheToolButtons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<int>("toolButtonStyle");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<bool>("menuPopup");

    // Captions whose width falls between whole pixels in some of these fonts, where the
    // advance and the laid-out box round apart.
    const QStringList captions { QStringLiteral("Reference Manager"), QStringLiteral("Feedback"),
                                 QStringLiteral("W"), QStringLiteral("Picture to Text"),
                                 QStringLiteral("App 999") };
    const QStringList families { QString(), QStringLiteral("Liberation Serif") };
    const QList<qreal> sizes { 7.5, 8.0, 9.75, 12.0 };
    const QList<QPair<int, const char *>> styles {
        { Qt::ToolButtonTextBesideIcon, "beside" },
        { Qt::ToolButtonTextUnderIcon, "under" },
        { Qt::ToolButtonTextOnly, "text only" },
    };
    for (const QString &caption : captions) {
        for (const QString &family : families) {
            for (const qreal size : sizes) {
                for (const auto &style : styles) {
                    QTest::addRow("%s, %s %gpt, %s", qPrintable(caption),
                                  family.isEmpty() ? "default" : qPrintable(family), size,
                                  style.second)
                        << caption << family << size << style.first << true << false;
                }
            }
        }
    }
    // Captions that take the style's own measurement, and the other shapes of a button.
    const auto other
        = [](const char *name, const QString &caption, int style, bool icon, bool menu) {
              QTest::newRow(name) << caption << QString() << 9.0 << style << icon << menu;
          };
    other("mnemonic", QStringLiteral("&Save && Send"), Qt::ToolButtonTextBesideIcon, true, false);
    other("two lines", QStringLiteral("Word\ncount"), Qt::ToolButtonTextUnderIcon, true, false);
    other("tab", QStringLiteral("Word\tcount"), Qt::ToolButtonTextOnly, false, false);
    other("trailing space", QStringLiteral("Word count "), Qt::ToolButtonTextBesideIcon, true,
          false);
    other("beyond Latin-1", QStringLiteral("\u6587\u6863\u7ffb\u8bd1 PDF"),
          Qt::ToolButtonTextBesideIcon, true, false);
    other("empty caption", QString(), Qt::ToolButtonTextBesideIcon, true, false);
    other("icon only", QStringLiteral("Hidden caption"), Qt::ToolButtonIconOnly, true, false);
    other("no icon", QStringLiteral("Word count"), Qt::ToolButtonTextBesideIcon, false, false);
    other("menu button", QStringLiteral("Word count"), Qt::ToolButtonTextBesideIcon, true, true);
}

void TstKToolButtonSize::styleHintIsTheToolButtons()
{
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(qreal, pointSize);
    QFETCH(int, toolButtonStyle);
    QFETCH(bool, withIcon);
    QFETCH(bool, menuPopup);

    KVEXAStyle hostStyle;
    for (QStyle *style : { static_cast<QStyle *>(nullptr), static_cast<QStyle *>(&hostStyle) }) {
        KToolButton button;
        if (style)
            button.setStyle(style);
        QFont font = button.font();
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPointSizeF(pointSize);
        button.setFont(font);
        button.setToolButtonStyle(Qt::ToolButtonStyle(toolButtonStyle));
        button.setText(caption);
        if (withIcon) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::red);
            button.setIcon(QIcon(pixmap));
        }
        QMenu menu;
        if (menuPopup) {
            button.setMenu(&menu);
            button.setPopupMode(QToolButton::MenuButtonPopup);
        }
        QCOMPARE(button.styleSizeHint(), button.QToolButton::sizeHint());
        QCOMPARE(button.sizeHint().width() >= button.styleSizeHint().width(), true);
    }
}

QTEST_MAIN(TstKToolButtonSize)
#include "tst_ktoolbuttonsize.moc"
