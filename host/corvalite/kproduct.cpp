#include <corvalite/kproduct.h>

#include <atomic>

namespace {
// -1: not said by the host program, 0: no, 1: yes.
std::atomic<int> s_independentMode { -1 };
} // namespace

namespace product {
bool isIndependentMode(bool defaultValue)
{
    const int mode = s_independentMode.load();
    return mode < 0 ? defaultValue : mode == 1;
}

void setIndependentMode(bool independent)
{
    s_independentMode = independent ? 1 : 0;
}

void resetIndependentMode()
{
    s_independentMode = -1;
}
} // namespace product
