/*
 * Remembers the most recently constructed service object and announces when its core becomes
 * ready.
 */
#include <corvalite/klitepellumcoremgr.h>

#include <QPointer>

namespace pellum {
namespace {
QPointer<KLitePellumCoreMgr> s_instance;
}

KLitePellumCoreMgr::KLitePellumCoreMgr(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

KLitePellumCoreMgr::~KLitePellumCoreMgr()
{
    // Destroying an older object leaves a newer instance in place.
    if (s_instance == this)
        s_instance = nullptr;
}

KLitePellumCoreMgr *KLitePellumCoreMgr::Instance()
{
    return s_instance;
}

bool KLitePellumCoreMgr::isPellumCoreInited() const
{
    return m_inited;
}

void KLitePellumCoreMgr::setPellumCoreInited(bool inited)
{
    const bool becameReady = inited && !m_inited;
    // Stored before the signal, so slots already see the new state. A repeated true emits nothing;
    // true after false emits again.
    m_inited = inited;
    if (becameReady)
        Q_EMIT sigPellumCoreInited();
}
} // namespace pellum
