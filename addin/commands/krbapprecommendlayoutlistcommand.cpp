/*
 * Backs one group of the tab with a list command whose pocket widget is a custom row. A clone is
 * constructed first and then filled through copyProperties(), so it has the same class as its
 * source and creates the same kind of row.
 */
#include "commands/krbapprecommendlayoutlistcommand.h"

#include "commands/krbapprecommendlayoutwidget.h"

KRbAppRecommendLayoutListCommand::KRbAppRecommendLayoutListCommand(QObject *host, QObject *parent)
    : KListCommand(host, parent)
{ }

bool KRbAppRecommendLayoutListCommand::isCustomWidget() const
{
    return true;
}

KCommand *KRbAppRecommendLayoutListCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KRbAppRecommendLayoutListCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void KRbAppRecommendLayoutListCommand::copyProperties(KCommand *destination) const
{
    // Only a command of this class receives the list's state.
    KListCommand::copyProperties(qobject_cast<KRbAppRecommendLayoutListCommand *>(destination));
}

QWidget *KRbAppRecommendLayoutListCommand::createPocketWidget(QWidget *parent)
{
    return new KRbAppRecommendLayoutWidget(this, parent);
}
