/*
 * Clears a stretch of a layout; a null layout or too few items simply ends the loop early.
 */
#include "base/vezuzedorudedlayouts.h"

#include <QLayout>
#include <QWidget>

namespace vezuzedoruded {

void removeLayoutItems(QLayout *layout, int from, int count)
{
    for (int taken = 0; layout && taken < count; ++taken) {
        // The index stays the same because taking an item moves the later ones down.
        QLayoutItem *item = layout->takeAt(from);
        if (!item)
            return;
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace vezuzedoruded
