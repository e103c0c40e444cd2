#pragma once

#include <QCoreApplication>
#include <QPointer>

// The one process-wide object of a QObject class T whose public slot term() deletes it. It is
// made on first use, only while an application object exists, and has no Qt parent, so the
// application's aboutToQuit is what ends it. After its deletion the next use makes a new one.
template<class T> class KQuitScopedInstance
{
public:
    KQuitScopedInstance() = default;
    KQuitScopedInstance(const KQuitScopedInstance &) = delete;
    KQuitScopedInstance &operator=(const KQuitScopedInstance &) = delete;

    // A static instance ends when the module is unloaded, and the object's code goes with the
    // module: it is ended here as at quit. Without an application object the process is ending
    // and the object is left to it.
    ~KQuitScopedInstance()
    {
        if (m_object && QCoreApplication::instance())
            m_object->term();
    }

    // The live object, or a new one from create() when there is none; null without an
    // application object.
    template<class Create> T *get(Create create)
    {
        if (!m_object) {
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return nullptr;
            m_object = create();
            QObject::connect(app, &QCoreApplication::aboutToQuit, m_object.data(), &T::term);
        }
        return m_object.data();
    }

    // For term(), before the object deletes itself: the next get() makes a new one.
    void forget(const T *object)
    {
        if (m_object == object)
            m_object.clear();
    }

private:
    QPointer<T> m_object;
};
