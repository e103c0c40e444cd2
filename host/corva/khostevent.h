#pragma once

#include <QEvent>

// Event types the host sends to command widgets.
struct KHostEvent
{
    enum Type {
        // Re-evaluate the command of the widget (KCommand::update()).
        UpdateCommand = 0x8002,
        // The screen mode (full screen, reading mode) changed; containers forward it.
        ScreenModeChanged = 0x8004,
        // The contents changed size; containers redo their layout.
        RelayoutRequest = 0x801A
    };
    static QEvent::Type type(Type t) { return static_cast<QEvent::Type>(t); }
};
