#pragma once

#include <QAccessible>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// Records the accessible events widgets send, as a screen reader's bridge would get them.
// Qt only calls an update handler while the platform's accessibility is active, and only a
// platform bridge (AT-SPI under X11) turns it on; the offscreen platform has the default one,
// which this switches on for the recorder's lifetime. One recorder at a time.
class AccessibleEventRecorder
{
public:
    struct Event
    {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QPointer<QObject> object;
        int child = -1;
        QAccessible::State changedStates;
        QVariant value;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
    };

    AccessibleEventRecorder()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&AccessibleEventRecorder::record);
        if (QPlatformAccessibility *platform = platformAccessibility())
            platform->setActive(true);
    }
    ~AccessibleEventRecorder()
    {
        if (QPlatformAccessibility *platform = platformAccessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    AccessibleEventRecorder(const AccessibleEventRecorder &) = delete;
    AccessibleEventRecorder &operator=(const AccessibleEventRecorder &) = delete;

    // False when the platform gives no accessibility at all; nothing would be recorded.
    static bool isAvailable() { return platformAccessibility() != nullptr; }

    void clear() { m_events.clear(); }
    QVector<Event> events() const { return m_events; }

    // The events of one type, optionally only those sent for one object.
    QVector<Event> events(QAccessible::Event type, const QObject *object = nullptr) const
    {
        QVector<Event> found;
        for (const Event &event : m_events) {
            if (event.type == type && (!object || event.object == object))
                found.append(event);
        }
        return found;
    }

    // The state changes sent for one object (any child), e.g. a checked state flipping.
    int stateChanges(const QObject *object) const
    {
        return events(QAccessible::StateChanged, object).size();
    }

private:
    static QPlatformAccessibility *platformAccessibility()
    {
        QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
        return integration ? integration->accessibility() : nullptr;
    }

    static void record(QAccessibleEvent *event)
    {
        if (!s_current || !event)
            return;
        Event copy;
        copy.type = event->type();
        copy.object = event->object();
        copy.child = event->child();
        if (event->type() == QAccessible::StateChanged)
            copy.changedStates = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            copy.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            copy.role = iface->role();
            copy.name = iface->text(QAccessible::Name);
        }
        s_current->m_events.append(copy);
    }

    static inline AccessibleEventRecorder *s_current = nullptr;
    QVector<Event> m_events;
};
