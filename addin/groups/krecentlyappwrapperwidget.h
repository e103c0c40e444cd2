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
    PaintPlan paintPlan() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void showRichToolTip() override;
};
