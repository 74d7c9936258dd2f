#include "resources/SysData.h"

#include "resources/Messages.h"

namespace klv {

QString GetSysDataName(int shift, TKlvSysDataType kind)
{
    return GetString(shift, SysDataNameMessage + int(kind));
}

}  // namespace klv
