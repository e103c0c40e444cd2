/*
 * Finds the add-in's tooltip among the application's top-level widgets and turns what it shows
 * into a JSON object that a waiting step can be compared with. The comparison in matches() rests
 * on describe(), which rests on toolTip(). No state is kept between calls, so each one looks the
 * window up and reads it afresh. checkCondition() is separate and looks at no widget: it refuses
 * conditions that describe() could not meet, which would otherwise just never match.
 */
#include "kdemotooltipprobe.h"

#include "kdemowidgetfacts.h"

#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace {
const char kToolTipClass[] = "KAppPanelCommandToolTip";

// Turns a property that is missing or empty into null, so a condition can ask for "nothing shown"
// with null.
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// The parts of the tooltip the host reads, by object name.
const QString kUseNowName = QStringLiteral("useNowButton");
const QString kTitleName = QStringLiteral("titleLabel");

// The search by name comes first and covers nested children. With two or more unnamed push buttons
// the choice would be a guess, so the result is null.
QWidget *useNowButton(QWidget *tip)
{
    if (auto *named = tip->findChild<QWidget *>(kUseNowName))
        return named;
    // A tooltip that names none has its one push button.
    const QList<QPushButton *> buttons = tip->findChildren<QPushButton *>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

QJsonValue partOf(QWidget *part, const QWidget *window)
{
    if (!part)
        return QJsonValue();
    return QJsonObject { { QStringLiteral("geometry"), KDemoWidgetFacts::geometry(part, window) },
                         { QStringLiteral("textFits"), KDemoWidgetFacts::textFits(part) } };
}

// The tip area tells which placeholder it shows; the tooltip keeps it among its children.
QJsonValue placeholderOf(const QWidget *tip)
{
    // The first descendant that declares the property decides, even when its value is empty and
    // the result is null.
    for (const QObject *child : tip->findChildren<QObject *>()) {
        if (child->metaObject()->indexOfProperty("placeholder") >= 0)
            return textOrNull(child->property("placeholder").toString());
    }
    return QJsonValue();
}

QStringList placeholders()
{
    return { QStringLiteral("loading"), QStringLiteral("unavailable") };
}

// Serves both the check and the text of its error message, so the two cannot drift apart.
QStringList pictureStates()
{
    return { QStringLiteral("placeholder"), QStringLiteral("still"), QStringLiteral("animated"),
             QStringLiteral("video") };
}
} // namespace

QWidget *KDemoToolTipProbe::toolTip()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // inherits() compares class names up the inheritance chain, so a subclass is found too. A
        // hidden tooltip is also returned; "visible" in describe() tells the two apart.
        if (widget->inherits(kToolTipClass))
            return widget;
    }
    return nullptr;
}

QJsonValue KDemoToolTipProbe::describe()
{
    QWidget *tip = toolTip();
    if (!tip)
        return QJsonValue();
    auto *app = KxApplication::instance();
    // Without a main window the geometries stay in each widget's own coordinates.
    const QWidget *window = app ? app->currentMainWindow() : nullptr;
    return QJsonObject {
        { QStringLiteral("visible"), tip->isVisible() },
        { QStringLiteral("title"), tip->property("title").toString() },
        { QStringLiteral("command"), textOrNull(tip->property("commandId").toString()) },
        { QStringLiteral("picture"), textOrNull(tip->property("pictureState").toString()) },
        { QStringLiteral("placeholder"), placeholderOf(tip) },
        { QStringLiteral("geometry"), KDemoWidgetFacts::geometry(tip, window) },
        { QStringLiteral("useNow"), partOf(useNowButton(tip), window) },
        { QStringLiteral("titleLabel"), partOf(tip->findChild<QWidget *>(kTitleName), window) },
    };
}

bool KDemoToolTipProbe::matches(const QJsonObject &expected)
{
    const QJsonValue state = describe();
    if (!state.isObject())
        return false;
    const QJsonObject actual = state.toObject();
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // A key that describe() does not give yields an undefined value, which equals nothing in
        // expected. An empty expected matches whenever a tooltip exists.
        if (actual.value(it.key()) != it.value())
            return false;
    }
    return true;
}

bool KDemoToolTipProbe::checkCondition(const QJsonObject &condition, QString *problem)
{
    if (condition.isEmpty()) {
        *problem = QStringLiteral("\"until\" names nothing to wait for");
        return false;
    }
    for (auto it = condition.constBegin(); it != condition.constEnd(); ++it) {
        const QString &key = it.key();
        const QJsonValue &value = it.value();
        if (key == QLatin1String("visible")) {
            if (!value.isBool()) {
                *problem = QStringLiteral("\"until\": \"visible\" must be true or false");
                return false;
            }
        } else if (key == QLatin1String("title")) {
            // Null is refused here because describe() gives the title as a string even when it is
            // empty.
            if (!value.isString()) {
                *problem = QStringLiteral("\"until\": \"title\" must be a string");
                return false;
            }
        } else if (key == QLatin1String("command")) {
            // An empty string is refused because describe() reports an empty id as null, so ""
            // could never match.
            if (!(value.isString() && !value.toString().isEmpty()) && !value.isNull()) {
                *problem = QStringLiteral("\"until\": \"command\" must be a command id or null");
                return false;
            }
        } else if (key == QLatin1String("picture")) {
            // toString() gives an empty string for a number or a bool, which is not in the list,
            // so wrong types fail here too.
            if (!value.isNull() && !pictureStates().contains(value.toString())) {
                *problem = QStringLiteral("\"until\": \"picture\" must be null or one of %1")
                               .arg(pictureStates().join(QStringLiteral(", ")));
                return false;
            }
        } else if (key == QLatin1String("placeholder")) {
            if (!value.isNull() && !placeholders().contains(value.toString())) {
                *problem = QStringLiteral("\"until\": \"placeholder\" must be null or one of %1")
                               .arg(placeholders().join(QStringLiteral(", ")));
                return false;
            }
        } else {
            *problem = QStringLiteral("\"until\": unknown key \"%1\"").arg(key);
            return false;
        }
    }
    return true;
}
