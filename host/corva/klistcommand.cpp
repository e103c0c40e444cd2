#include "corva/klistcommand.h"

#include <corva/kautohidelistwidget.h>
#include <corva/krbgroupwidget.h>
#include <corva/kseparatorcommand.h>

#include <QHBoxLayout>
#include <QWidget>

KListCommand::KListCommand(QObject *host, QObject *parent)
    : KCommand(host, parent)
{ }

// Separators made by insertSeparator() are Qt children of the list, so the QObject base deletes
// them after this body.
KListCommand::~KListCommand()
{
    // Sub-commands outlive the list; only the connections to them go.
    for (KCommand *child : qAsConst(m_children))
        disconnect(child, nullptr, this, nullptr);
}

int KListCommand::childCount() const
{
    return m_children.size();
}

KCommand *KListCommand::childAt(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

int KListCommand::indexOf(const KCommand *command) const
{
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i) == command)
            return i;
    }
    return -1;
}

// Hides QObject::children(): this is the sub-command list, not the tree of owned objects.
QList<KCommand *> KListCommand::children() const
{
    return m_children;
}

bool KListCommand::append(KCommand *command)
{
    return insert(m_children.size(), command);
}

bool KListCommand::insert(int index, KCommand *command)
{
    if (!command || command == this || m_children.contains(command))
        return false;
    // An index out of range means append: with three children, -1 and 7 both become 3.
    if (index < 0 || index > m_children.size())
        index = m_children.size();
    m_children.insert(index, command);
    connect(command, &QObject::destroyed, this, &KListCommand::onChildDestroyed);
    emit subCommandInsert(index, command);
    return true;
}

KCommand *KListCommand::insertSeparator(int index)
{
    auto *separator = new KSeparatorCommand(host(), this);
    insert(index, separator);
    return separator;
}

KCommand *KListCommand::appendSeparator()
{
    return insertSeparator(m_children.size());
}

bool KListCommand::remove(int index, bool destruct)
{
    if (index < 0 || index >= m_children.size())
        return false;
    KCommand *child = m_children.takeAt(index);
    // The child may live on, and its later destruction no longer concerns this list. A connection
    // left here would also be doubled if the child were inserted again.
    disconnect(child, &QObject::destroyed, this, &KListCommand::onChildDestroyed);
    // A separator parented to this list is deleted even when destruct is false; one with another
    // parent is kept.
    const bool ownSeparator = KSeparatorCommand::isSeparator(child) && child->parent() == this;
    const bool deleting = destruct || ownSeparator;
    // Emitted before the delete, so the child still exists while receivers drop their items for
    // it.
    emit subCommandRemove(index, deleting);
    if (deleting)
        delete child;
    return true;
}

bool KListCommand::remove(KCommand *command, bool destruct)
{
    // A null or foreign command gives -1, which the range check of the other overload turns into
    // false.
    return remove(indexOf(command), destruct);
}

void KListCommand::clear()
{
    // Goes backwards, so that a removal does not shift the children still to be visited.
    for (int i = m_children.size() - 1; i >= 0; --i)
        remove(i, false);
}

bool KListCommand::isCustomWidget() const
{
    return false;
}

QWidget *KListCommand::createPocketWidget(QWidget *parent)
{
    // A plain list shows as the drop-down of a menu list: one button, the sub-commands in its
    // menu.
    return new KAutoHideListWidget(this, parent);
}

QWidget *KListCommand::requestWidget(QWidget *parent, int purpose)
{
    // A list with a widget of its own uses createPocketWidget() even when asked for a ribbon
    // group.
    if (purpose == PurposeRibbonGroup && !isCustomWidget()) {
        QWidget *group = new KRbGroupWidget(this, parent);
        syncCommandInfo(group);
        return group;
    }
    return KCommand::requestWidget(parent, purpose);
}

void KListCommand::copyProperties(KCommand *destination) const
{
    KCommand::copyProperties(destination);
    auto *list = qobject_cast<KListCommand *>(destination);
    // Children are copied only into an empty list; a filled one just takes over the properties.
    if (!list || list == this || list->childCount() != 0)
        return;
    // The copy refers to the same command objects. Separators are made anew, because a list
    // deletes those parented to it on removal.
    for (KCommand *child : m_children) {
        if (KSeparatorCommand::isSeparator(child))
            list->appendSeparator();
        else
            list->append(child);
    }
}

KCommand *KListCommand::clone(QObject *host, QObject *parent) const
{
    auto *copy = new KListCommand(host, parent);
    copyProperties(copy);
    return copy;
}

void KListCommand::onChildDestroyed(QObject *object)
{
    for (int i = 0; i < m_children.size(); ++i) {
        // destroyed() is sent from the QObject destructor, when the KCommand part is already gone,
        // so only the address may be used.
        if (m_children.at(i) == object) {
            m_children.removeAt(i);
            emit subCommandRemove(i, true);
            return;
        }
    }
}
