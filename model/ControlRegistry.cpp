#include "model/ControlRegistry.h"

#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "model/KvRichText.h"
#include "platform/core/ClassRegistry.h"
#include "resources/Messages.h"

#include <QFile>
#include <algorithm>

namespace klv {

namespace {

std::vector<TKlvRegisterControl>& Registry() {
    static std::vector<TKlvRegisterControl> list;
    return list;
}

int FirstFreeCursorSlot() {
    const auto& list = Registry();
    for (int slot = 1;; ++slot)
        if (std::none_of(list.begin(), list.end(), [slot](const TKlvRegisterControl& r) { return r.intCursorIndex == slot; }))
            return slot;
}

QString CursorFor(const QString& className, const QString& module) {
    const QString folder = module.isEmpty() ? QStringLiteral(":/cursors") : module;
    const QString name = className.toUpper();
    return QFile::exists(folder + QLatin1Char('/') + name) ? name : QStringLiteral("KLVCONTROL");
}

struct TStartupControl {
    const TClassInfo& (*Info)();
    int HintIndex;
};

// Palette order and hints ("Add text label", ...); the barcode control (1918) registers itself.
const TStartupControl kStartupControls[] = {
    {&TKlvLabel::StaticClassInfo, 1911},     {&TKlvExpression::StaticClassInfo, 1912},
    {&TKlvSysData::StaticClassInfo, 1913},   {&TKlvImage::StaticClassInfo, 1914},
    {&TKlvLine::StaticClassInfo, 1915},      {&TKlvRectangle::StaticClassInfo, 1916},
    {&TKlvEllipse::StaticClassInfo, 1917},   {&TKvRichText::StaticClassInfo, 1919},
};

}  // namespace

const std::vector<TKlvRegisterControl>& lstKlvControls() { return Registry(); }

void RegisterKlvControl(const TClassInfo& controlClass, int hintIndex, const QString& hint, const QString& module) {
    if (!IsKlvControlClass(&controlClass))
        throw EInvalidOperation(QStringLiteral("%1 is not a report control class").arg(controlClass.ClassName()));
    UnRegisterKlvControl(controlClass);
    TKlvRegisterControl record;
    record.ControlClassName = controlClass.ClassName();
    record.HintIndex = hintIndex;
    record.Hint = hint;
    record.hInstance = module;
    record.intCursorIndex = FirstFreeCursorSlot();
    record.CursorName = CursorFor(record.ControlClassName, module);
    RegisterClass(controlClass);
    Registry().push_back(std::move(record));
}

void UnRegisterKlvControl(const TClassInfo& controlClass) {
    auto& list = Registry();
    const QString name = controlClass.ClassName();
    std::erase_if(list, [&](const TKlvRegisterControl& r) { return r.ControlClassName.compare(name, Qt::CaseInsensitive) == 0; });
    UnRegisterClass(controlClass);
}

void RegisterReportModelClasses() {
    RegisterClasses({&TKalvento::StaticClassInfo(), &TKlvBand::StaticClassInfo()});
    for (const TStartupControl& c : kStartupControls) RegisterKlvControl(c.Info(), c.HintIndex, GetString(0, c.HintIndex));
}

void UnRegisterReportModelClasses() {
    for (const TStartupControl& c : kStartupControls) UnRegisterKlvControl(c.Info());
    UnRegisterClass(TKlvBand::StaticClassInfo());
    UnRegisterClass(TKalvento::StaticClassInfo());
    TKalvento::FreeDefaultDataManager();
}

}  // namespace klv
