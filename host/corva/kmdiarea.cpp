/*
 * An MDI area that shows its sub-windows as closable tabs.
 */
#include <corva/kmdiarea.h>

KMdiArea::KMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabsClosable(true);
    setDocumentMode(true);
}

KMdiArea::~KMdiArea() = default;
