/*
 * Turns a property string into the keyword list that the tile widget shows, and passes a chosen
 * keyword on to listeners.
 */
#include <corva/kxdoctemplatecontainercommand.h>
#include <corva/kxdoctemplatecontainerwidget.h>

#include <QDynamicPropertyChangeEvent>
#include <QRegularExpression>
#include <QVariant>

KxDocTemplateContainerCommand::KxDocTemplateContainerCommand(QObject *host, QObject *parent)
    : KCommand(host, parent)
{ }

QStringList KxDocTemplateContainerCommand::keywords() const
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList result;
    // For "a, b;;a" the parts are "a", " b", "" and "a"; trimming, dropping the empty part and
    // skipping the repeat leave "a" and "b" in their first order.
    const QStringList parts = property("keyword").toString().split(separators);
    for (const QString &part : parts) {
        const QString keyword = part.trimmed();
        if (!keyword.isEmpty() && !result.contains(keyword))
            result.append(keyword);
    }
    return result;
}

void KxDocTemplateContainerCommand::requestTemplate(const QString &keyword)
{
    // Stored first, so that handlers of the signal and of the trigger can already read it. This
    // property has another name, so event() does not emit changed() for it.
    setProperty("selectedKeyword", keyword);
    emit templateRequested(keyword);
    trigger();
}

QWidget *KxDocTemplateContainerCommand::createPocketWidget(QWidget *parent)
{
    return new KxDocTemplateContainerWidget(this, parent);
}

KCommand *KxDocTemplateContainerCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KxDocTemplateContainerCommand(host, parent);
    copyProperties(copy);
    return copy;
}

bool KxDocTemplateContainerCommand::event(QEvent *e)
{
    if (e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "keyword")
        emit changed();
    return KCommand::event(e);
}
