/*
 * Holds the state that widgets show for a command and emits changed() when most of it is altered.
 * A trigger passes the isTriggerable() check, runs onTriggered() and then emits triggered().
 * Widgets come from createPocketWidget() and are then filled in by syncCommandInfo(). Subclasses
 * change the behaviour by overriding these virtual steps.
 */
#include "corva/kcommand.h"

#include <corva/kappskin.h>
#include <corva/klistcommand.h>
#include <corva/ktoolbutton.h>

#include <QFileInfo>
#include <QVariant>
#include <QWidget>

KCommand::KCommand(QObject *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{ }

KCommand::~KCommand() = default;

QString KCommand::text() const
{
    return m_text;
}

void KCommand::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit changed();
}

QIcon KCommand::icon() const
{
    // An icon set directly wins over the "icon" property, which may hold a QIcon or a name.
    if (!m_icon.isNull())
        return m_icon;
    const QVariant named = property("icon");
    if (named.userType() == QMetaType::QIcon)
        return named.value<QIcon>();
    const QString name = named.toString();
    if (name.isEmpty())
        return QIcon();
    // With a skin its answer is final, even a null icon; the file lookup below serves only when
    // there is no skin.
    if (KAppSkin *skin = KAppSkin::current())
        return skin->loadIcon(name);
    if (QFileInfo::exists(name))
        return QIcon(name);
    return QIcon();
}

void KCommand::setIcon(const QIcon &icon)
{
    // QIcon has no equality comparison, so every call emits changed().
    m_icon = icon;
    emit changed();
}

bool KCommand::isVisible() const
{
    return m_visible;
}

void KCommand::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit changed();
}

bool KCommand::isEnabled() const
{
    return m_enabled;
}

void KCommand::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

bool KCommand::checkedHint() const
{
    return m_checkedHint;
}

void KCommand::setCheckedHint(bool checked)
{
    if (m_checkedHint == checked)
        return;
    m_checkedHint = checked;
    emit changed();
}

bool KCommand::needLogin() const
{
    return m_needLogin;
}

void KCommand::setNeedLogin(bool need)
{
    // Unlike the other setters, this one emits nothing.
    m_needLogin = need;
}

QString KCommand::detail() const
{
    return property("detail").toString();
}

void KCommand::setDetail(const QString &detail)
{
    // The validity check lets a first setDetail("") through: the missing property also reads as
    // "", but is invalid, so the empty detail is stored and announced.
    if (property("detail").toString() == detail && property("detail").isValid())
        return;
    setProperty("detail", detail);
    emit changed();
}

QObject *KCommand::host() const
{
    return m_host;
}

int KCommand::buttonStyle() const
{
    return m_buttonStyle;
}

void KCommand::setButtonStyle(int style)
{
    if (m_buttonStyle == style)
        return;
    m_buttonStyle = style;
    emit changed();
}

bool KCommand::isTriggerable() const
{
    return m_enabled && m_visible;
}

void KCommand::trigger()
{
    if (!isTriggerable())
        return;
    onTriggered();
    emit triggered();
}

void KCommand::update() { }

void KCommand::onTriggered() { }

QWidget *KCommand::requestWidget(QWidget *parent, int purpose)
{
    Q_UNUSED(purpose)
    QWidget *widget = createPocketWidget(parent);
    // An override of createPocketWidget() may return null, which is passed on to the caller.
    if (widget)
        syncCommandInfo(widget);
    return widget;
}

QWidget *KCommand::createPocketWidget(QWidget *parent)
{
    auto *button = new KToolButton(parent);
    button->setDefaultCommand(this);
    return button;
}

void KCommand::syncCommandInfo(QWidget *widget)
{
    if (!widget)
        return;
    const QString id = property("id").toString();
    // A name the widget already has is kept; the command's id only fills an empty one.
    if (!id.isEmpty() && widget->objectName().isEmpty())
        widget->setObjectName(id);
    const QString tip = property("toolTip").toString();
    widget->setToolTip(tip.isEmpty() ? detail() : tip);
}

void KCommand::copyProperties(KCommand *destination) const
{
    if (!destination || destination == this)
        return;
    // Dynamic properties first, so that a "text" or "detail" key among them cannot undo the
    // basic state copied afterwards.
    const QList<QByteArray> names = dynamicPropertyNames();
    for (const QByteArray &name : names)
        destination->setProperty(name.constData(), property(name.constData()));
    // Written straight to the members, not through the setters, so these fields cause a single
    // changed() at the end. The host is not copied, as the destination got its own when
    // constructed; the detail has already travelled as a dynamic property.
    destination->m_icon = m_icon;
    destination->m_needLogin = m_needLogin;
    destination->m_text = m_text;
    destination->m_visible = m_visible;
    destination->m_enabled = m_enabled;
    destination->m_checkedHint = m_checkedHint;
    destination->m_buttonStyle = m_buttonStyle;
    emit destination->changed();
}

KCommand *KCommand::clone(QObject *host, QObject *parent) const
{
    // Makes a plain KCommand, so a subclass must override this to get a copy of its own kind.
    auto *copy = new KCommand(host, parent);
    copyProperties(copy);
    return copy;
}
