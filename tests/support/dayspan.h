#pragma once

// The days the code under test can have stamped a record with while a test acted: the code reads
// QDate::currentDate(), so the test reads the same clock before and after the action. A "today"
// read once at another moment fails a run across midnight; the span is exact whenever the day
// did not turn.

#include <QDate>

class DaySpan
{
public:
    DaySpan()
        : m_first(QDate::currentDate())
    { }

    // Whether day lies between the start of the span and now.
    bool contains(const QDate &day) const
    {
        return day.isValid() && day >= m_first && day <= QDate::currentDate();
    }

    // The day a record holds when the code can have read it during the span, else the span's
    // first day, so that a record compared with it fails the comparison and shows both.
    QDate match(const QDate &day) const { return contains(day) ? day : m_first; }

private:
    QDate m_first;
};
