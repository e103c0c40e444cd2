#pragma once

#include <corva/klistcommand.h>

// A group of the recommendation tab laid out in one row by KRbAppRecommendLayoutWidget.
class KRbAppRecommendLayoutListCommand : public KListCommand
{
    Q_OBJECT
public:
    KRbAppRecommendLayoutListCommand(QObject *host, QObject *parent);

    bool isCustomWidget() const override;
    KCommand *clone(QObject *host, QObject *parent) const override;
    void copyProperties(KCommand *destination) const override;
    QWidget *createPocketWidget(QWidget *parent) override;
};
