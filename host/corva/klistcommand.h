#pragma once

#include <corva/corva_global.h>
#include <corva/kcommand.h>

#include <QList>

// A command holding an ordered list of sub-commands (a ribbon group, a drop-down, a tab).
// The list does not own its sub-commands (they keep their Qt parent, usually the window);
// it owns only the separators it creates. A sub-command that is destroyed leaves the list on
// its own, with subCommandRemove(index, true).
class CORVA_EXPORT KListCommand : public KCommand
{
    Q_OBJECT
public:
    KListCommand(QObject *host, QObject *parent);
    ~KListCommand() override;

    int childCount() const;
    // Null outside 0..childCount()-1.
    KCommand *childAt(int index) const;
    // -1 when command is not a child.
    int indexOf(const KCommand *command) const;
    QList<KCommand *> children() const;

    // Insert and append refuse null and a command that is already a child (false).
    // An index outside 0..childCount() appends.
    bool append(KCommand *command);
    bool insert(int index, KCommand *command);
    // Inserts a new separator (a KSeparatorCommand owned by this list) and returns it.
    KCommand *insertSeparator(int index);
    KCommand *appendSeparator();
    // Takes the child out of the list; it is deleted only when destruct is true or when it is
    // a separator of this list. Returns false for an invalid index / a non-child.
    bool remove(int index, bool destruct = false);
    bool remove(KCommand *command, bool destruct = false);
    // Removes every child, last first (each with subCommandRemove), without deleting them.
    void clear();

    // Whether the command supplies its own widget through createPocketWidget.
    virtual bool isCustomWidget() const;
    // The default widget of a list: a drop-down button listing the sub-commands.
    QWidget *createPocketWidget(QWidget *parent) override;
    QWidget *requestWidget(QWidget *parent, int purpose = PurposeButton) override;

    // The base state and dynamic properties; a list destination that is empty also receives
    // this list's sub-commands (shared, not cloned) and fresh separators in their places.
    void copyProperties(KCommand *destination) const override;
    KCommand *clone(QObject *host, QObject *parent) const override;

signals:
    void subCommandInsert(int index, KCommand *command);
    void subCommandRemove(int index, bool destruct);
    // Emitted by the drop-down widget of the list right before it opens its menu.
    void sigSubCommandBeforePopup();

private:
    void onChildDestroyed(QObject *object);

    QList<KCommand *> m_children;
};
