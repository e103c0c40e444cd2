#pragma once

#include <corva/corva_global.h>

#include <QMargins>
#include <QWidget>

// The thin line of a separator command. Location type: 0 between groups of a ribbon tab
// (vertical, full height), 1 inside a menu (horizontal), 2 inside a group row (vertical,
// kept clear by the margins).
class CORVA_EXPORT KSeparatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KSeparatorWidget(QWidget *parent = nullptr);

    int locationType() const;
    void setLocationType(int type);
    QMargins margins() const;
    void setMargins(const QMargins &margins);

    // The line rectangle for a widget rectangle, by location type and margins.
    static QRect lineRect(const QRect &widgetRect, int locationType, const QMargins &margins);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_locationType = 0;
    QMargins m_margins;
};
