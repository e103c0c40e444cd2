#pragma once

#include <QString>

class QFont;

// The scenario name of a solution group as its tip panel shows it.
class KSolutionGroupName
{
public:
    // Wrapped at words within width, on at most two lines of font, elided at the end when it
    // needs more.
    static QString fitted(const QFont &font, const QString &name, int width);
};
