#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

// The debugger output channel: OutputDebugStringW on Windows, standard error elsewhere.
// One call is one line.
class CORVALITE_EXPORT KDebugOutput
{
public:
    static void write(const QString &text);
};
