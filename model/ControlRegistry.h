#pragma once
// The control-class registry: the control classes the designer's palette offers, in
// registration order, each with its palette hint and the cursor slot used while placing one.
//
// Registering a control class also registers it by name for streaming, so report files can
// name it. Registration happens at start-up (RegisterReportModelClasses); later modules (the
// barcode control) add theirs with RegisterKlvControl. User-interface thread only.

#include "platform/core/TypeInfo.h"

#include <QString>
#include <vector>

namespace klv {

struct TKlvRegisterControl {
    QString ControlClassName;
    int HintIndex = 0;  // message number of the palette hint
    QString Hint;
    QString hInstance;       // resource folder holding the cursor images (":/cursors" when empty)
    int intCursorIndex = 0;  // cursor slot, 1 upward
    QString CursorName;      // the cursor image used: the class name in upper case, or "KLVCONTROL"
};
using PKlvRegisterControl = const TKlvRegisterControl*;

// The registered control classes, in registration order.
const std::vector<TKlvRegisterControl>& lstKlvControls();

// Registers (again, replacing an earlier registration of the same name) a TKlvControl class;
// EInvalidOperation for a class that is not a control class.
void RegisterKlvControl(const TClassInfo& controlClass, int hintIndex, const QString& hint,
                        const QString& module = {});
// Removes every record of the class's name, frees its cursor slot and unregisters the class.
void UnRegisterKlvControl(const TClassInfo& controlClass);

// Start-up of the report model: TKalvento and TKlvBand for streaming, then the controls in
// palette order with their hints (1911 ... 1917, 1919). Shutdown undoes it.
void RegisterReportModelClasses();
void UnRegisterReportModelClasses();

}  // namespace klv
