/*
 * Answers whether caching is on; an unset variable or any value other than exactly "1" means yes.
 */
#include "platform/core/Caches.h"

#include <QString>

namespace klv {

bool CachesEnabled() {
    static const bool enabled = qEnvironmentVariable("KLV_NO_CACHES") != QLatin1String("1");
    return enabled;
}

}  // namespace klv
