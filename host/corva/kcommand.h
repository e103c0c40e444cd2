#pragma once

#include <corva/corva_global.h>

#include <QIcon>
#include <QObject>
#include <QString>

class QWidget;

// A user-visible action of the host: caption, icon and state that widgets follow through
// changed(). Commands are owned through Qt parents (usually their main window); the host
// object is the window they act on and may differ from the parent.
//
// Caption, visibility, enablement and the other basic states are Qt properties, so a property
// parser that puts configuration keys on a command ("text", "visible", ...) reaches the real
// state; anything else stays a dynamic property.
class CORVA_EXPORT KCommand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool checkedHint READ checkedHint WRITE setCheckedHint)
    Q_PROPERTY(bool needLogin READ needLogin WRITE setNeedLogin)
    Q_PROPERTY(int buttonStyle READ buttonStyle WRITE setButtonStyle)
public:
    // What a widget is requested for: a button inside a row or slot, or a whole group of a
    // ribbon tab (list commands without their own widget then lay out their children).
    enum WidgetPurpose { PurposeButton = 0, PurposeRibbonGroup = 1 };

    KCommand(QObject *host, QObject *parent);
    ~KCommand() override;

    QString text() const;
    void setText(const QString &text);
    // The icon set with setIcon; without one, a string dynamic property "icon" is resolved
    // through the skin (icon base name) or as a file / resource path.
    virtual QIcon icon() const;
    void setIcon(const QIcon &icon);
    bool isVisible() const;
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool checkedHint() const;
    void setCheckedHint(bool checked);
    bool needLogin() const;
    void setNeedLogin(bool need);
    // The one-line description: the dynamic property "detail".
    QString detail() const;
    void setDetail(const QString &detail);
    QObject *host() const;
    int buttonStyle() const;
    void setButtonStyle(int style);

    virtual bool isTriggerable() const;
    // Runs onTriggered() and emits triggered() when the command is triggerable.
    void trigger();
    // Re-evaluates the state from what the command depends on; the base does nothing.
    virtual void update();

    // A new widget for this command (owned by parent): createPocketWidget, or for list
    // commands without a widget of their own requested as a ribbon group, a group panel.
    virtual QWidget *requestWidget(QWidget *parent, int purpose = PurposeButton);
    virtual QWidget *createPocketWidget(QWidget *parent);
    // Hands the widget what it shows of the command beyond text and icon (tool tip, name).
    virtual void syncCommandInfo(QWidget *widget);

    // Copies the basic state (text, icon, detail, visible, enabled, checked hint, login
    // requirement, button style) and every dynamic property onto destination; null is ignored.
    virtual void copyProperties(KCommand *destination) const;
    // A new command of the same kind with this command's properties.
    virtual KCommand *clone(QObject *host, QObject *parent) const;

signals:
    void changed();
    void triggered();

protected:
    virtual void onTriggered();

private:
    friend class KCommandRefMgr;

    QObject *m_host = nullptr;
    QString m_text;
    QIcon m_icon;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checkedHint = false;
    bool m_needLogin = false;
    bool m_buildIn = false;
    int m_buttonStyle = 0;
};
