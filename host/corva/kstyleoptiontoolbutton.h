#pragma once

#include <corva/corva_global.h>

#include <QStyleOptionToolButton>

class KToolButton;

// The tool-button option of the host's drawing helpers, filled from a KToolButton: geometry,
// palette, icon, text, and the Enabled / MouseOver / Sunken / On state of the button.
class CORVA_EXPORT KStyleOptionToolButton : public QStyleOptionToolButton
{
public:
    KStyleOptionToolButton();
    explicit KStyleOptionToolButton(const KToolButton *button);

    void initFrom(const KToolButton *button);
    using QStyleOptionToolButton::initFrom;
};
