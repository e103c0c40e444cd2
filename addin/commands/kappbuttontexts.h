#pragma once

#include <QString>

class KCommand;

// The texts a screen reader gives the buttons of a command.
class KAppButtonTexts
{
public:
    // What a screen reader calls a button of cmd: its text, else its app's name, else its "id"
    // or app id; never empty while there is a command.
    static QString accessibleName(const KCommand *cmd);
    // The recommendation's description, else the tooltip's title.
    static QString accessibleDescription(const KCommand *cmd);
};
