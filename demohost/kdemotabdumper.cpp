#include "kdemotabdumper.h"

#include "kdemocommandwidget.h"
#include "kdemotooltipprobe.h"
#include "kdemowidgetfacts.h"

#include <corva/ikdocument.h>
#include <corva/kcommand.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kmainwindow.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorcommand.h>
#include <corva/ktoolbutton.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QSaveFile>

#include <algorithm>

namespace {
// Commands can refer to each other in cycles through shared children; a dump stops there.
const int kMaxDepth = 12;

// Prefers the main window that hosts the command and falls back to the application's current one.
// The result is null when there is no application object either.
KMainWindow *windowOf(const KCommand *command)
{
    if (auto *window = qobject_cast<KMainWindow *>(command->host()))
        return window;
    auto *app = KxApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

QJsonValue accessibleOf(const KCommand *command)
{
    QWidget *widget = KDemoCommandWidget::find(windowOf(command), command);
    QAccessibleInterface *iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!iface)
        return QJsonValue();
    const QMetaEnum roles = QAccessible::staticMetaObject.enumerator(
        QAccessible::staticMetaObject.indexOfEnumerator("Role"));
    // valueToKey() returns null for a number that the enum does not name; the number is then
    // written as text, so "role" stays a string.
    const char *role = roles.valueToKey(iface->role());
    // "focusable" is worked out from the widget, not from the interface. Qt::StrongFocus includes
    // the Tab bit and gives true for an enabled widget, Qt::ClickFocus lacks it and gives false.
    return QJsonObject {
        { QStringLiteral("role"),
          role ? QString::fromLatin1(role) : QString::number(int(iface->role())) },
        { QStringLiteral("name"), iface->text(QAccessible::Name) },
        { QStringLiteral("description"), iface->text(QAccessible::Description) },
        { QStringLiteral("focusable"),
          bool(widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() },
    };
}

// The id of the command whose button has the keyboard focus.
QJsonValue focusedCommand()
{
    // The focus can sit on a child inside the button, so the search climbs the parents. It ends at
    // the window, because the parent of a dialog is the window that owns it, and a button there
    // does not have the focus.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        auto *button = qobject_cast<KToolButton *>(widget);
        if (button && button->command())
            return button->command()->property("id").toString();
        if (widget->isWindow())
            break;
    }
    return QJsonValue();
}

// Asks the tab by name, first for a property and then for a callable method, so no header of the
// tab's class is needed. JSON null means that neither gave an answer, which differs from false.
QJsonValue showTabOf(KCommand *tab)
{
    const QMetaObject *meta = tab->metaObject();
    const int propertyIndex = meta->indexOfProperty("showTab");
    if (propertyIndex >= 0)
        return QJsonValue::fromVariant(meta->property(propertyIndex).read(tab));
    if (meta->indexOfMethod("isShowTab()") >= 0) {
        bool shown = false;
        if (QMetaObject::invokeMethod(tab, "isShowTab", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, shown)))
            return shown;
    }
    return QJsonValue();
}
} // namespace

QJsonValue KDemoTabDumper::toJson(const QVariant &value, int depth)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue();
    // Depths 0 to 12 are converted and a value at depth 13 becomes the marker text. The test for
    // null comes first, so a null stays null at any depth.
    if (depth > kMaxDepth)
        return QStringLiteral("<too deep>");
    const int type = value.userType();
    // The JSON types are handled before the switch, which has no cases for them; without these
    // tests they would reach the fallback at the end and lose their structure.
    if (type == QMetaType::QJsonObject)
        return value.toJsonObject();
    if (type == QMetaType::QJsonArray)
        return value.toJsonArray();
    if (type == QMetaType::QJsonValue)
        return value.toJsonValue();
    if (type == QMetaType::QJsonDocument) {
        const QJsonDocument doc = value.toJsonDocument();
        return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
    case QMetaType::QUrl:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return value.toString();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(toJson(item, depth + 1));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            object.insert(it.key(), toJson(it.value(), depth + 1));
        return object;
    }
    case QMetaType::QVariantHash: {
        QJsonObject object;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            object.insert(it.key(), toJson(it.value(), depth + 1));
        return object;
    }
    default:
        break;
    }
    // Reached by types without a case above. A type that cannot become text, such as QSize, ends
    // as its type name, here <QSize>, and so does a value whose text is empty.
    if (value.canConvert<QString>()) {
        const QString text = value.toString();
        if (!text.isEmpty())
            return text;
    }
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

QJsonValue KDemoTabDumper::dumpCommand(const KCommand *command, int depth)
{
    if (!command)
        return QJsonValue();
    if (KSeparatorCommand::isSeparator(command))
        return QJsonObject { { QStringLiteral("separator"), true } };
    QJsonObject out;
    out.insert(QStringLiteral("class"), QString::fromLatin1(command->metaObject()->className()));
    out.insert(QStringLiteral("id"), command->property("id").toString());
    out.insert(QStringLiteral("type"), command->property("type").toString());
    out.insert(QStringLiteral("text"), command->text());
    out.insert(QStringLiteral("visible"), command->isVisible());
    out.insert(QStringLiteral("enabled"), command->isEnabled());
    QList<QByteArray> names = command->dynamicPropertyNames();
    std::sort(names.begin(), names.end());
    QJsonObject properties;
    for (const QByteArray &name : names) {
        if (name.startsWith("_q_"))
            continue;
        properties.insert(QString::fromUtf8(name), toJson(command->property(name.constData())));
    }
    out.insert(QStringLiteral("properties"), properties);
    out.insert(QStringLiteral("accessible"), accessibleOf(command));
    KMainWindow *window = windowOf(command);
    const QJsonObject facts
        = KDemoWidgetFacts::describe(KDemoCommandWidget::find(window, command), window);
    for (auto it = facts.constBegin(); it != facts.constEnd(); ++it)
        out.insert(it.key(), it.value());
    // Every command has the key, so readers of a dump need no case for commands without a list.
    QJsonArray children;
    if (const auto *list = qobject_cast<const KListCommand *>(command)) {
        if (depth < kMaxDepth) {
            for (int i = 0; i < list->childCount(); ++i)
                children.append(dumpCommand(list->childAt(i), depth + 1));
        }
    }
    out.insert(QStringLiteral("children"), children);
    return out;
}

QJsonObject KDemoTabDumper::dumpTab(KCommand *tab, bool current)
{
    // The tab must not be null, since showTabOf() dereferences it; dumpWindow() skips null entries
    // before it calls this.
    QJsonObject out = dumpCommand(tab).toObject();
    out.insert(QStringLiteral("showTab"), showTabOf(tab));
    out.insert(QStringLiteral("current"), current);
    return out;
}

QJsonObject KDemoTabDumper::dumpWindow(KMainWindow *window, int index)
{
    QJsonObject out;
    out.insert(QStringLiteral("index"), index);
    auto *app = KxApplication::instance();
    auto *xWindow = qobject_cast<KxMainWindow *>(window);
    out.insert(QStringLiteral("current"), app && xWindow && app->currentMainWindow() == xWindow);
    QJsonArray documents;
    if (xWindow) {
        IKDocument *active = xWindow->activeDocument();
        for (IKDocument *document : xWindow->documents()) {
            documents.append(QJsonObject { { QStringLiteral("id"), document->id() },
                                           { QStringLiteral("title"), document->title() },
                                           { QStringLiteral("active"), document == active } });
        }
    }
    out.insert(QStringLiteral("documents"), documents);
    out.insert(QStringLiteral("size"), QJsonArray { window->width(), window->height() });
    QJsonValue ribbon;
    if (KRbTabWidget *header = window->headerBar()) {
        if (KRbTabContent *content = header->currentContent()) {
            const QRect visible
                = content->visibleRect().translated(content->mapTo(window, QPoint(0, 0)));
            ribbon = QJsonObject {
                { QStringLiteral("visibleGeometry"),
                  QJsonArray { visible.x(), visible.y(), visible.width(), visible.height() } },
                { QStringLiteral("scrollable"), content->isScrollable() },
                { QStringLiteral("scrollOffset"), content->scrollOffset() },
                { QStringLiteral("maximumScrollOffset"), content->maximumScrollOffset() },
            };
        }
    }
    out.insert(QStringLiteral("ribbon"), ribbon);
    QJsonArray tabs;
    QString currentTab;
    if (KRbTabWidget *header = window->headerBar()) {
        KListCommand *list = header->tabListCommand();
        KCommand *current = header->currentCommand();
        if (current)
            currentTab = current->property("id").toString();
        for (int i = 0; list && i < list->childCount(); ++i) {
            if (KCommand *tab = list->childAt(i))
                tabs.append(dumpTab(tab, tab == current));
        }
    }
    out.insert(QStringLiteral("currentTab"), currentTab);
    // Everything registered in the window, placed or not: a command the budget trimmed away
    // stays in the table.
    QStringList ids = window->commands() ? window->commands()->ids() : QStringList();
    ids.sort();
    out.insert(QStringLiteral("commandIds"), QJsonArray::fromStringList(ids));
    out.insert(QStringLiteral("tabs"), tabs);
    return out;
}

QJsonObject KDemoTabDumper::dumpApplication()
{
    QJsonObject out;
    out.insert(QStringLiteral("app"), QCoreApplication::applicationName());
    QJsonArray windows;
    if (auto *app = KApplication::instance()) {
        const QList<KMainWindow *> list = app->getMainWindows();
        for (int i = 0; i < list.size(); ++i)
            windows.append(dumpWindow(list.at(i), i));
    }
    out.insert(QStringLiteral("windows"), windows);
    // One tooltip serves every window of the process, so it belongs to the application.
    out.insert(QStringLiteral("toolTip"), KDemoToolTipProbe::describe());
    out.insert(QStringLiteral("focus"), focusedCommand());
    return out;
}

// On failure error receives the path and the reason, so it must not be null.
bool KDemoTabDumper::write(const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: cannot write the tab dump: %2").arg(path, file.errorString());
        return false;
    }
    // A failed write is not lost here: QSaveFile remembers the error and commit() then fails.
    file.write(QJsonDocument(dumpApplication()).toJson(QJsonDocument::Indented));
    // Until commit() succeeds, a file already at path keeps its old content, so a failed dump
    // leaves the previous one in place.
    if (!file.commit()) {
        *error = QStringLiteral("%1: cannot write the tab dump: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
