#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// Whether what the user sees has stopped changing: no ribbon layout is pending, no timer of the
// add-in or of a window runs (a group waiting to make its buttons anew, a light-up flash, a
// tooltip's delay), no shown tooltip waits for its picture, and every shown web page has drawn
// itself whole. Nothing announces all of that, so it is looked at again until it holds on two
// turns of the event loop in a row, the events posted meanwhile delivered.
class KDemoSettle
{
public:
    using Done = std::function<void(bool settled, const QString &problem)>;

    // What still changes, one text each; empty when settled. Timers under ignored (the run's own)
    // do not count.
    static QStringList pending(const QObject *ignored);

    // done runs once from the event loop: when settled, or after timeoutMs with what was still
    // pending. What is left running ends with owner, whose timers do not count.
    static void await(QObject *owner, int timeoutMs, const Done &done);
};
