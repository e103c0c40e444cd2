/*
 * Measures a widget as laid out and reports it as JSON values, with null where there is nothing to
 * tell. Rectangles pass through inWindow(), which moves them into the window's coordinates. For
 * text, the widget's own "textFits" property is asked first; only without it are labels and
 * buttons measured, each working out the box left for its text and handing it to linesFit().
 */
#include "kdemowidgetfacts.h"

#include <corva/krbtabcontent.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVariant>

namespace {
QJsonArray rectJson(const QRect &rect)
{
    return QJsonArray { rect.x(), rect.y(), rect.width(), rect.height() };
}

// A widget's own rectangle in window's coordinates; a widget of another top-level (a tooltip)
// is placed where it stands over the window.
QRect inWindow(const QWidget *widget, const QRect &rect, const QWidget *window)
{
    // Without a window the rectangle stays in the widget's own coordinates.
    if (!window)
        return rect;
    // mapTo() needs the window to be the widget itself or an ancestor; other widgets go through
    // screen coordinates. A tooltip at (500, 300) over a window at (100, 100) is placed at (400,
    // 200).
    if (widget == window || window->isAncestorOf(widget))
        return rect.translated(widget->mapTo(window, QPoint(0, 0)));
    return rect.translated(widget->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)));
}

bool linesFit(const QString &text, const QFontMetrics &metrics, const QRect &box, bool wrap)
{
    if (text.isEmpty())
        return true;
    // The height given is practically unlimited, so the text wraps at the box width alone and its
    // real height shows. A single word wider than the box makes the needed width too large.
    if (wrap) {
        const QRect needed
            = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // The first line counts with its height, each further one with the line spacing: three lines
    // of height 15 and spacing 17 need 15 + 2 * 17 = 49.
    const int height = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
    return width <= box.width() && height <= box.height();
}

QJsonValue labelFits(const QLabel *label)
{
    QString text = label->text();
    // Markup is reduced to the text it displays, otherwise the tags would be measured as well.
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    QRect box = label->contentsRect();
    // A negative indent means that the label has none set; it must not widen the box.
    const int indent = qMax(0, label->indent());
    box.adjust(label->margin() + indent, label->margin(), -label->margin(), -label->margin());
    return linesFit(text, label->fontMetrics(), box, label->wordWrap());
}

QJsonValue buttonFits(const QAbstractButton *button)
{
    const QString text = button->text();
    if (text.isEmpty())
        return QJsonValue();
    const QFontMetrics metrics = button->fontMetrics();
    QRect box = button->contentsRect();
    int iconWidth = 0;
    if (!button->icon().isNull())
        iconWidth = button->iconSize().width() + metrics.horizontalAdvance(QLatin1Char(' '));
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        // The style computes the contents rectangle from this option, so it has to describe the
        // button before the call.
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        box = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    } else if (const auto *tool = qobject_cast<const QToolButton *>(button)) {
        // No text is drawn in this style, so there is nothing to fit.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QJsonValue();
        // Here the icon takes height instead of width: a box 60 high with an icon of 32 leaves 28
        // for the text.
        if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
            box.setTop(box.top() + tool->iconSize().height());
            iconWidth = 0;
        }
    }
    box.setLeft(box.left() + iconWidth);
    // The ampersand marks the shortcut letter and takes no room when drawn.
    return linesFit(QString(text).remove(QLatin1Char('&')), metrics, box, false);
}

// A widget that declares the property tells it itself; its answer stands, unknown included.
bool tells(const QWidget *widget, const char *name, QVariant *value)
{
    // property() gives an invalid value both for a missing property and for an unknown answer, so
    // existence is checked first, among declared and dynamic properties.
    if (widget->metaObject()->indexOfProperty(name) < 0
        && !widget->dynamicPropertyNames().contains(name))
        return false;
    *value = widget->property(name);
    return true;
}
} // namespace

QJsonValue KDemoWidgetFacts::geometry(const QWidget *widget, const QWidget *window)
{
    if (!widget)
        return QJsonValue();
    return rectJson(inWindow(widget, widget->rect(), window));
}

bool KDemoWidgetFacts::inView(const QWidget *widget, const QWidget *window)
{
    if (!widget || !widget->isVisible())
        return false;
    // The nearest ribbon content above the widget decides, since it can scroll the widget out of
    // sight inside the window.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *content = qobject_cast<KRbTabContent *>(parent))
            return content->isInView(widget);
    }
    // A visible widget outside the window, such as a tooltip, is not cut by it.
    if (!window || !(widget == window || window->isAncestorOf(widget)))
        return true;
    // The whole widget must lie inside: at x 780 and 40 wide in a window of 800 it is not in view.
    return window->rect().contains(inWindow(widget, widget->rect(), window));
}

QJsonValue KDemoWidgetFacts::iconGeometry(const QWidget *widget, const QWidget *window)
{
    if (!widget)
        return QJsonValue();
    QVariant icon;
    // A value that is no rectangle, or an empty one, counts as no icon.
    if (!tells(widget, "iconRect", &icon) || !icon.toRect().isValid())
        return QJsonValue();
    return rectJson(inWindow(widget, icon.toRect(), window));
}

QJsonValue KDemoWidgetFacts::textFits(const QWidget *widget)
{
    if (!widget)
        return QJsonValue();
    QVariant told;
    // An invalid answer ends here as null and does not fall back to measuring.
    if (tells(widget, "textFits", &told))
        return told.isValid() ? QJsonValue(told.toBool()) : QJsonValue();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().isEmpty() ? QJsonValue() : labelFits(label);
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return buttonFits(button);
    return QJsonValue();
}

// A null widget is allowed: "inView" is then false and the other values are null.
QJsonObject KDemoWidgetFacts::describe(const QWidget *widget, const QWidget *window)
{
    return QJsonObject {
        { QStringLiteral("geometry"), geometry(widget, window) },
        { QStringLiteral("inView"), inView(widget, window) },
        { QStringLiteral("iconGeometry"), iconGeometry(widget, window) },
        { QStringLiteral("textFits"), textFits(widget) },
    };
}
