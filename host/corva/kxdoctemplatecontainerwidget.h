#pragma once

#include <corva/corva_global.h>

#include <QList>
#include <QPointer>
#include <QWidget>

class KxDocTemplateContainerCommand;
class QHBoxLayout;
class QToolButton;

// The tiles of a template container: one button per keyword of the command, rebuilt when the
// command changes. A click asks the command for templates of that keyword.
class CORVA_EXPORT KxDocTemplateContainerWidget : public QWidget
{
    Q_OBJECT
public:
    KxDocTemplateContainerWidget(KxDocTemplateContainerCommand *command, QWidget *parent);

    KxDocTemplateContainerCommand *command() const;
    QList<QToolButton *> tiles() const;

protected:
    bool event(QEvent *e) override;

private:
    void rebuild();

    QPointer<KxDocTemplateContainerCommand> m_command;
    QHBoxLayout *m_layout = nullptr;
    QList<QToolButton *> m_tiles;
    QStringList m_shownKeywords;
};
