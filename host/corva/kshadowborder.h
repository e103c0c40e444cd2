#pragma once

#include <corva/corva_global.h>

#include <QObject>
#include <QPointer>

class QGraphicsDropShadowEffect;
class QWidget;

// A soft shadow around a widget (a tooltip window, a dialog), drawn by a drop-shadow effect
// on the widget. With topLevel the widget is a window of its own: it gets a translucent
// background and contents margins of shadowWidth so that the shadow has room.
class CORVA_EXPORT KShadowBorder : public QObject
{
    Q_OBJECT
public:
    KShadowBorder(QWidget *target, QObject *parent, bool topLevel, int shadowWidth);
    ~KShadowBorder() override;

    QWidget *target() const;
    int shadowWidth() const;
    int radius() const;
    void setRadius(int radius);
    int borderThickness() const;
    void setBorderThickness(int thickness);

private:
    void apply();

    QPointer<QWidget> m_target;
    QPointer<QGraphicsDropShadowEffect> m_effect;
    bool m_topLevel = false;
    int m_shadowWidth = 0;
    int m_radius = 0;
    int m_borderThickness = 0;
};
