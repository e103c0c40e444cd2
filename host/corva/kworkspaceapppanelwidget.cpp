#include "corva/kworkspaceapppanelwidget.h"

#include <corva/kappskin.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>
#include <corva/kworkspaceapppanelcommand.h>

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVariant>

namespace {
int panelHint(const QWidget *widget, const char *key)
{
    return int(KVEXAStyle::dpiScaled(KDrawHelpFunc::getHintFromTheme(
        widget, QStringLiteral("KWorkspaceAppPanelWidget"), QString::fromLatin1(key))));
}
} // namespace

KWorkspaceAppPanelWidget::KWorkspaceAppPanelWidget(QWidget *parent)
    : KToolButton(parent)
{
    connect(this, &KToolButton::clicked, this, &KWorkspaceAppPanelWidget::popupPanel);
}

// The panel is a child of the button, but is deleted here before the base destructors run. The
// QPointer is null if the panel is already gone, and deleting null does nothing.
KWorkspaceAppPanelWidget::~KWorkspaceAppPanelWidget()
{
    delete m_panel.data();
}

// After a choice the panel is merely hidden, so this still returns it until the next popup
// replaces it.
QFrame *KWorkspaceAppPanelWidget::panel() const
{
    return m_panel.data();
}

void KWorkspaceAppPanelWidget::popupPanel()
{
    // With no command, or one of another type, the cast gives null and no panel opens.
    QPointer<KWorkspaceAppPanelCommand> cmd = qobject_cast<KWorkspaceAppPanelCommand *>(command());
    if (!cmd)
        return;
    // A tile of the old panel may be the caller: it goes through the event loop.
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = new QFrame(this, Qt::Popup);
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_panel);
    const int spacing = panelHint(this, "tileSpacing");
    grid->setSpacing(spacing);
    // At least 1, because the tile positions below divide by it.
    const int columns = qMax(1, panelHint(this, "columns"));
    const int edge = panelHint(this, "tileIconSize");
    // A snapshot: a change of "items" while the panel is open shows at the next popup.
    const QList<KWorkspaceAppPanelCommand::Item> items = cmd->items();
    KAppSkin *skin = KAppSkin::current();
    int index = 0;
    for (const KWorkspaceAppPanelCommand::Item &item : items) {
        auto *tile = new QToolButton(m_panel);
        tile->setObjectName(item.id);
        tile->setText(item.text);
        tile->setAutoRaise(true);
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (skin && !item.icon.isEmpty())
            tile->setIcon(skin->loadIcon(item.icon));
        if (edge > 0)
            tile->setIconSize(QSize(edge, edge));
        const QString id = item.id;
        // Each tile remembers its own panel rather than reading m_panel, which may point to a
        // newer one by then.
        QPointer<QFrame> panel = m_panel;
        connect(tile, &QToolButton::clicked, this, [cmd, id, panel] {
            // Hidden before the command runs, so the popup does not stay open over whatever the
            // action shows.
            if (panel)
                panel->hide();
            if (cmd)
                cmd->activateItem(id);
        });
        // Fills row by row: with 4 columns, index 5 goes to row 1, column 1.
        grid->addWidget(tile, index / columns, index % columns);
        ++index;
    }
    if (!cmd->property("disablePanelMoreBtn").toBool()) {
        auto *more = new QToolButton(m_panel);
        more->setObjectName(QStringLiteral("morePanelButton"));
        more->setText(tr("More"));
        more->setAutoRaise(true);
        QPointer<QFrame> panel = m_panel;
        connect(more, &QToolButton::clicked, this, [cmd, panel] {
            if (panel)
                panel->hide();
            if (cmd)
                emit cmd->moreRequested();
        });
        // Rounds up to the first free row: with 4 columns, 4 tiles give row 1, 5 tiles give row 2
        // and no tiles give row 0. The button spans the full width.
        grid->addWidget(more, (index + columns - 1) / columns, 0, 1, columns);
    }
    m_panel->move(mapToGlobal(rect().bottomLeft()));
    m_panel->show();
}
