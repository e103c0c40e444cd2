/*
 * Derives the visibility of a list command from its sub-commands. Separators and null entries do
 * not count, so a list holding only those is hidden.
 */
#include <corva/kautohidelistcommand.h>
#include <corva/kautohidelistwidget.h>
#include <corva/kseparatorcommand.h>

KAutoHideListCommand::KAutoHideListCommand(QObject *host, QObject *parent)
    : KListCommand(host, parent)
{ }

void KAutoHideListCommand::update()
{
    bool anyVisible = false;
    const int n = childCount();
    for (int i = 0; i < n; ++i) {
        KCommand *child = childAt(i);
        if (!child || KSeparatorCommand::isSeparator(child))
            continue;
        // Runs for every counted child, even after a visible one was found; stopping early would
        // leave the later ones with outdated state.
        child->update();
        anyVisible = anyVisible || child->isVisible();
    }
    setVisible(anyVisible);
}

QWidget *KAutoHideListCommand::createPocketWidget(QWidget *parent)
{
    return new KAutoHideListWidget(this, parent);
}

KCommand *KAutoHideListCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KAutoHideListCommand(host, parent);
    copyProperties(copy);
    return copy;
}
