#pragma once

#include <corva/corva_global.h>

#include <QMdiArea>

// The MDI area of a main window; its sub-windows (KxSubWindow) show documents. The
// sub-window list is QMdiArea::subWindowList.
class CORVA_EXPORT KMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    explicit KMdiArea(QWidget *parent = nullptr);
    ~KMdiArea() override;
};
