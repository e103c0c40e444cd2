#pragma once

#include <corvalite/corvalite_global.h>

#include <QObject>

namespace pellum {
// The host's content service. The host program creates it (it becomes the instance) and says
// when the service core has initialised; without one, Instance() is null.
class CORVALITE_EXPORT KLitePellumCoreMgr : public QObject
{
    Q_OBJECT
public:
    explicit KLitePellumCoreMgr(QObject *parent = nullptr);
    ~KLitePellumCoreMgr() override;

    static KLitePellumCoreMgr *Instance();

    bool isPellumCoreInited() const;
    // Host side; emits sigPellumCoreInited() when the core becomes initialised.
    void setPellumCoreInited(bool inited);

Q_SIGNALS:
    void sigPellumCoreInited();

private:
    bool m_inited = false;
};
} // namespace pellum
