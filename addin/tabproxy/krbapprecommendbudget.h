#pragma once

#include <QList>
#include <QString>

class KCommand;
class KListCommand;

// The slot arithmetic of the tab: how many slots a command takes, how a list of commands is
// cut to a budget, and the orderings applied before cutting.
class KRbAppRecommendBudget
{
public:
    // The items a solution group shows: its child count, or its "maxShowCount" when that is at
    // least 1 (and, when cut is true, not above the child count).
    static int solutionShownChildren(const KListCommand *solution, bool cut);
    // The slots a command takes; -1 for a solution command that is not a list (it ends sums
    // and cuts).
    static int weight(const KCommand *command, int templateMaxNum, bool cut = false);
    static int weight(const QList<KCommand *> &commands, int templateMaxNum);
    // The commands from the front that fit in budget; trimmedWeight receives their weight.
    static QList<KCommand *> trim(const QList<KCommand *> &commands, int budget, int templateMaxNum,
                                  int *trimmedWeight = nullptr);
    // List commands with more children first; the order is otherwise kept.
    static void sortByChildCount(QList<KCommand *> &commands);
    // Commands shown more than 3 times and never clicked go behind the others.
    static void moveOverexposedBehind(QList<KCommand *> &commands);
    // "a:b|c|d:e,f" -> "b;e;f": the value of every name:value part, "," read as ";".
    static QString templateKeyword(const QString &keyword);
};
