/*
 * Finds a kind's display name by adding its ordinal to a base number.
 */
#include "resources/SysData.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

QString GetSysDataName(int shift, TKlvSysDataType kind) {
    return GetString(shift, msg::SysDataName + int(kind));
}

}  // namespace klv
