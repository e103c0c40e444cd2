#pragma once

#include <corva/khostevent.h>
#include <corva/klistcommand.h>

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// Binds a widget to its list command. The widget is built lazily: the first time it is shown
// or measured (ensureBuilt), it connects to the command's insert and remove signals and
// inserts the existing sub-commands, each after its update(). Before that it does not follow
// the command at all, and it is never built twice.
//
// Derived widgets override the virtual hooks (as slots where they wish) and decide what an
// inserted sub-command becomes; they connect changed() to syncCommand() themselves.
template<class Base = QWidget> class KCommandWidgetBridge : public Base
{
public:
    KCommandWidgetBridge(KListCommand *command, QWidget *parent)
        : Base(parent)
        , m_command(command)
    {
        if (!command)
            return;
        if (!command->text().isEmpty())
            this->setProperty("text", command->text());
        const QIcon icon = command->icon();
        if (!icon.isNull())
            this->setProperty("icon", icon);
        command->syncCommandInfo(this);
    }

    virtual KListCommand *command() const { return m_command.data(); }

    bool isBuilt() const { return m_built; }
    bool isAutoBuild() const { return m_autoBuild; }
    void setAutoBuild(bool autoBuild) { m_autoBuild = autoBuild; }

    // Connects and inserts the sub-commands once; nothing without a command or with auto
    // build switched off.
    void ensureBuilt()
    {
        if (m_built || !m_autoBuild || !m_command)
            return;
        const int n = m_command->childCount();
        m_built = true;
        onCommandConnected();
        for (int i = 0; i < n && m_command; ++i) {
            if (KCommand *sub = m_command->childAt(i)) {
                sub->update();
                onCommandInserted(i, sub);
            }
        }
    }

    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuilt();
        Base::setVisible(visible);
    }

    QSize sizeHint() const override
    {
        const_cast<KCommandWidgetBridge *>(this)->ensureBuilt();
        return Base::sizeHint();
    }

protected:
    // A widget shown as a child of a shown parent is not passed through setVisible().
    void showEvent(QShowEvent *e) override
    {
        ensureBuilt();
        Base::showEvent(e);
    }

    virtual void onCommandConnected()
    {
        if (!m_command)
            return;
        QObject::connect(m_command.data(), &KListCommand::subCommandInsert, this,
                         [this](int index, KCommand *sub) { onCommandInserted(index, sub); });
        QObject::connect(m_command.data(), &KListCommand::subCommandRemove, this,
                         [this](int index, bool destruct) { onCommandRemoved(index, destruct); });
    }
    virtual void onCommandInserted(int index, KCommand *command) = 0;
    virtual void onCommandRemoved(int index, bool destruct) = 0;
    // Called when the command's sub-commands were replaced as a whole; nothing by default.
    virtual void onCommandReset() { }
    virtual void onCommandDestroyed(QObject *) { m_command.clear(); }
    // The widget follows the command's enabled and visible state.
    virtual void syncCommand()
    {
        if (!m_command)
            return;
        this->setEnabled(m_command->isEnabled());
        this->setVisible(m_command->isVisible());
    }

    // Like syncCommand(), but never shows a widget that was not hidden for its command:
    // showing builds the widget, so a fresh one waits for its container to show it.
    void followCommandState()
    {
        KListCommand *list = command();
        if (!list)
            return;
        this->setEnabled(list->isEnabled());
        if (!list->isVisible())
            this->hide();
        else if (this->isHidden() && this->testAttribute(Qt::WA_WState_ExplicitShowHide))
            this->show();
    }

    // Whether an update request also reaches the item widgets, for items that follow
    // sub-commands of their own.
    enum class ItemUpdates { Kept, Forwarded };

    // The host events of a list widget with its items in layout: an update request updates the
    // list command (nothing when it is gone); a screen-mode change concerns only the items that
    // are shown; a relayout request computes the layout now, so that the new size hint is
    // there at once. True when the event is consumed; a relayout request is not, so the
    // ordinary widget handling follows.
    bool handleHostEvent(QEvent *e, QLayout *layout, ItemUpdates itemUpdates)
    {
        switch (int(e->type())) {
        case KHostEvent::UpdateCommand:
            if (KListCommand *list = command())
                list->update();
            if (itemUpdates == ItemUpdates::Forwarded)
                sendToItems(layout, e, false);
            return true;
        case KHostEvent::ScreenModeChanged:
            sendToItems(layout, e, true);
            return true;
        case KHostEvent::RelayoutRequest:
            if (layout) {
                layout->invalidate();
                layout->activate();
            }
            this->updateGeometry();
            return false;
        default:
            return false;
        }
    }

private:
    static void sendToItems(QLayout *layout, QEvent *e, bool shownOnly)
    {
        const int n = layout ? layout->count() : 0;
        for (int i = 0; i < n; ++i) {
            QWidget *widget = layout->itemAt(i)->widget();
            if (widget && (!shownOnly || widget->isVisible()))
                QCoreApplication::sendEvent(widget, e);
        }
    }

    QPointer<KListCommand> m_command;
    bool m_built = false;
    bool m_autoBuild = true;
};
