/*
 * Holds one atomic factor, 1.0 until set, so threads can read and replace it without a lock.
 */
#include <corvalite/kdpi.h>

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> s_scaleFactor { 1.0 };
} // namespace

namespace dpi {
qreal scaleFactor()
{
    return s_scaleFactor.load();
}

void setScaleFactor(qreal factor)
{
    // NaN compares false with everything, so it needs its own test.
    if (std::isnan(factor) || factor <= 0)
        return;
    s_scaleFactor = factor;
}

qreal scaled(qreal value)
{
    return value * s_scaleFactor.load();
}
} // namespace dpi
