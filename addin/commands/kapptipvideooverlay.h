#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QStackedLayout;
class QWidget;

// What a video tip shows over its picture: a veil, a play badge in the middle and the video's
// length at the bottom right. Each is a page of the tip's stack, raised over the picture; the
// stack gives every page the whole tip, so the badge and the length are put back after it.
class KAppTipVideoOverlay
{
public:
    // Adds the three pages to the stack; theme values are read under themeClass, the veil's
    // corners follow the picture's radius.
    KAppTipVideoOverlay(QWidget *tip, QStackedLayout *stack, const QString &themeClass,
                        int pictureRadius);

    // Shown over a tip with a video link, laid out for the tip's size; hidden otherwise. An empty
    // length shows no length label.
    void refresh(bool hasLink, const QString &length, bool hovered);
    // The badge's place and shade: darker while pressed, lighter while hovered.
    void updatePlayBadge(bool pressed, bool hovered);
    // Puts the badge and the length back where refresh placed them.
    void place();

private:
    int themeMetric(const char *key) const;

    QWidget *m_tip;
    QStackedLayout *m_stack;
    QString m_themeClass;
    QLabel *m_maskLabel = nullptr;
    QLabel *m_durationLabel = nullptr;
    QLabel *m_playLabel = nullptr;
    QRect m_playRect;
    QRect m_durationRect;
    bool m_raised = false;
};
