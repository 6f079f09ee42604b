#include "app/FingerprintReads.h"

#include <atomic>

namespace {

std::function<void()> g_hook;
// Read by every builder: the function itself only while a test set one.
std::atomic<bool> g_hooked{false};

} // namespace

namespace FingerprintReads {

void setHook(const std::function<void()> &hook)
{
    g_hooked.store(false);
    g_hook = hook;
    g_hooked.store(bool(hook));
}

void note()
{
    if (g_hooked.load(std::memory_order_acquire))
        g_hook();
}

} // namespace FingerprintReads
