#pragma once

#include <corva/corva_global.h>
#include <corva/kcommand.h>

#include <QStringList>

// A template container: one tile per template keyword. The keywords come from the dynamic
// property "keyword" (separated by "," or ";"); choosing a tile stores it in
// "selectedKeyword", emits templateRequested(keyword) and triggers the command.
class CORVA_EXPORT KxDocTemplateContainerCommand : public KCommand
{
    Q_OBJECT
public:
    KxDocTemplateContainerCommand(QObject *host, QObject *parent);

    QStringList keywords() const;
    void requestTemplate(const QString &keyword);

    QWidget *createPocketWidget(QWidget *parent) override;
    KCommand *clone(QObject *host, QObject *parent) const override;

protected:
    // A change of the "keyword" property is a change of the command (changed()).
    bool event(QEvent *e) override;

signals:
    void templateRequested(const QString &keyword);
};
