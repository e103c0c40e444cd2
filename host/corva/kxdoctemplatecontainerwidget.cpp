#include "corva/kxdoctemplatecontainerwidget.h"

#include <corva/kdrawhelpfunc.h>
#include <corva/khostevent.h>
#include <corva/kvexastyle.h>
#include <corva/kxdoctemplatecontainercommand.h>

#include <QHBoxLayout>
#include <QToolButton>

namespace {
// Reads a size from the theme, scales it for the screen and cuts it to whole pixels.
int containerHint(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        widget, QStringLiteral("KxDocTemplateContainerWidget"), QString::fromLatin1(key))));
}
} // namespace

KxDocTemplateContainerWidget::KxDocTemplateContainerWidget(KxDocTemplateContainerCommand *command,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_command(command)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(containerHint(this, "tileSpacing"));
    m_layout->setAlignment(Qt::AlignLeft);
    if (command)
        connect(command, &KCommand::changed, this, &KxDocTemplateContainerWidget::rebuild);
    rebuild();
}

KxDocTemplateContainerCommand *KxDocTemplateContainerWidget::command() const
{
    return m_command.data();
}

QList<QToolButton *> KxDocTemplateContainerWidget::tiles() const
{
    return m_tiles;
}

bool KxDocTemplateContainerWidget::event(QEvent *e)
{
    // The event is consumed here even when the command is gone; it does not reach QWidget.
    if (int(e->type()) == KHostEvent::UpdateCommand) {
        if (m_command)
            m_command->update();
        return true;
    }
    return QWidget::event(e);
}

void KxDocTemplateContainerWidget::rebuild()
{
    if (!m_command)
        return;
    setEnabled(m_command->isEnabled());
    // Without a parent, setVisible(true) would open the widget as a window of its own, so only
    // hiding is applied then.
    if (parentWidget() || !m_command->isVisible())
        setVisible(m_command->isVisible());
    const QStringList keywords = m_command->keywords();
    // A change of state alone keeps the existing tiles.
    if (keywords == m_shownKeywords && m_tiles.size() == keywords.size())
        return;
    // A tile's own click may have led here: tiles go through the event loop.
    for (QToolButton *tile : qAsConst(m_tiles)) {
        m_layout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    m_shownKeywords = keywords;
    const int width = containerHint(this, "tileWidth");
    const int height = containerHint(this, "tileHeight");
    for (const QString &keyword : keywords) {
        auto *tile = new QToolButton(this);
        tile->setText(keyword);
        tile->setAutoRaise(true);
        // Unless both hints are positive, a tile keeps its natural size.
        if (width > 0 && height > 0)
            tile->setFixedSize(width, height);
        // The tile captures a weak pointer and its own copy of the keyword, so a click after the
        // command is deleted does nothing.
        QPointer<KxDocTemplateContainerCommand> cmd = m_command;
        connect(tile, &QToolButton::clicked, this, [cmd, keyword] {
            if (cmd)
                cmd->requestTemplate(keyword);
        });
        m_layout->addWidget(tile);
        m_tiles.append(tile);
    }
}
