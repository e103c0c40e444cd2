#pragma once

#include "groups/ksolutionappwrapperwidget.h"

// The button of a recently used app: drawn like a solution app button from its own theme
// class, with the caption cut at a fixed width and no tooltip.
class KRecentlyAppWrapperWidget : public KSolutionAppWrapperWidget
{
    Q_OBJECT
public:
    explicit KRecentlyAppWrapperWidget(QWidget *parent = nullptr);

    static QFont captionFont();
    // The caption as drawn: elided at the right to the fixed caption width.
    static QString elidedCaption(const QString &caption);
    // The fixed caption width, scaled.
    static int maxCaptionWidth();
    // The whole pixels that caption takes in the caption font, rounded up: with the width cut
    // down, the caption would be elided in a button sized for it.
    static int captionWidth(const QString &caption);
    PaintPlan paintPlan() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void showRichToolTip() override;
};
