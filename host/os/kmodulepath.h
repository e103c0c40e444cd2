#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>

// The file of the loaded module (executable or shared library) that contains an address,
// canonical and absolute; empty when the address belongs to no module.
class CORVALITE_EXPORT KModulePath
{
public:
    static QString ofAddress(const void *address);
};
