/*
 * Keeps one process-wide resolution in an atomic, range-checked before each store, beside a
 * stateless rounding scaler.
 */
#include "platform/gfx/Screen.h"

#include "platform/core/Exception.h"

#include <atomic>
#include <cstdint>

namespace klv {

namespace {
std::atomic<int> GScreenPpi{96};
}

int ScreenPixelsPerInch() { return GScreenPpi.load(std::memory_order_relaxed); }

void SetScreenPixelsPerInch(int ppi) {
    if (ppi < 24 || ppi > 2400)
        throw ERangeError(
            QStringLiteral("Screen resolution %1 pixels per inch is out of range.").arg(ppi));
    GScreenPpi.store(ppi, std::memory_order_relaxed);
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t absP = p < 0 ? -p : p;
    // Widened before negating, since the lowest int has no positive int counterpart.
    const std::int64_t absC = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    // Half the divisor is added to magnitudes: -7 * 1 / 2 gives (7 + 1) / 2 = 4, then -4.
    const std::int64_t q = (absP + absC / 2) / absC;
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

}  // namespace klv
