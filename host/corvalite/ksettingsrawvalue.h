#pragma once

#include <corvalite/corvalite_global.h>

#include <QByteArray>
#include <QMetaType>

// A settings value this process cannot read, as the text that stands after "=" in the file.
// It is written back exactly as it was read, so another process that can read it loses nothing.
struct KSettingsRawValue
{
    QByteArray text;

    bool operator==(const KSettingsRawValue &other) const { return text == other.text; }
    bool operator!=(const KSettingsRawValue &other) const { return text != other.text; }
};

Q_DECLARE_METATYPE(KSettingsRawValue)
