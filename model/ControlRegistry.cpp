/*
 * Keeps one process-wide list of control classes in step with the class registry used for
 * streaming. Registering drops any record of the same name, picks a free cursor slot and a cursor
 * image, then enters the class in both places; unregistering removes it from both. Start-up and
 * shutdown run the built-in table through these same two functions.
 */
#include "model/ControlRegistry.h"

#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "model/KvRichText.h"
#include "platform/core/ClassRegistry.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFile>
#include <algorithm>

namespace klv {

namespace {

// The list is created on first use, so it is ready however early a module registers. Adding or
// removing records can move the others, so pointers to records must not be kept across such calls.
std::vector<TKlvRegisterControl>& Registry() {
    static std::vector<TKlvRegisterControl> list;
    return list;
}

// Returns the lowest slot no record uses: with 1, 2 and 4 taken it gives 3. The search ends at the
// latest one past the number of records.
int FirstFreeCursorSlot() {
    const auto& list = Registry();
    for (int slot = 1;; ++slot)
        if (std::none_of(list.begin(), list.end(),
                         [slot](const TKlvRegisterControl& r) { return r.intCursorIndex == slot; }))
            return slot;
}

// For a class named TKlvLabel and an empty module this looks for ":/cursors/TKLVLABEL". The
// fallback name is returned without checking that its image exists.
QString CursorFor(const QString& className, const QString& module) {
    const QString folder = module.isEmpty() ? QStringLiteral(":/cursors") : module;
    const QString name = className.toUpper();
    return QFile::exists(folder + QLatin1Char('/') + name) ? name : QStringLiteral("KLVCONTROL");
}

// Info is a function pointer, so the class information is fetched when the table is walked and not
// while static data is initialised.
struct TStartupControl {
    const TClassInfo& (*Info)();
    int HintIndex;
};

// Palette order and hints ("Add text label", ...); the barcode control (1918) registers itself.
const TStartupControl kStartupControls[] = {
    {&TKlvLabel::StaticClassInfo, msg::LabelHint},
    {&TKlvExpression::StaticClassInfo, msg::ExpressionHint},
    {&TKlvSysData::StaticClassInfo, msg::SysDataHint},
    {&TKlvImage::StaticClassInfo, msg::ImageHint},
    {&TKlvLine::StaticClassInfo, msg::LineHint},
    {&TKlvRectangle::StaticClassInfo, msg::RectangleHint},
    {&TKlvEllipse::StaticClassInfo, msg::EllipseHint},
    {&TKvRichText::StaticClassInfo, msg::RichTextHint},
};

}  // namespace

const std::vector<TKlvRegisterControl>& lstKlvControls() { return Registry(); }

void RegisterKlvControl(const TClassInfo& controlClass, int hintIndex, const QString& hint,
                        const QString& module) {
    // The check comes before any change, so a rejected class leaves both registries as they were.
    if (!IsKlvControlClass(&controlClass))
        throw EInvalidOperation(
            QStringLiteral("%1 is not a report control class").arg(controlClass.ClassName()));
    // Removing the old record first frees its slot for reuse. A class registered again therefore
    // moves to the end of the list.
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
    // Names are compared without regard to case, so records that differ only in case count as the
    // same class.
    std::erase_if(list, [&](const TKlvRegisterControl& r) {
        return r.ControlClassName.compare(name, Qt::CaseInsensitive) == 0;
    });
    UnRegisterClass(controlClass);
}

void RegisterReportModelClasses() {
    RegisterClasses({&TKalvento::StaticClassInfo(), &TKlvBand::StaticClassInfo()});
    // The hint text is stored for language shift 0, with its message number beside it in the
    // record.
    for (const TStartupControl& c : kStartupControls)
        RegisterKlvControl(c.Info(), c.HintIndex, GetString(0, c.HintIndex));
}

void UnRegisterReportModelClasses() {
    // Only the controls of the table are removed here; a module that registered its own control
    // has to unregister it itself.
    for (const TStartupControl& c : kStartupControls) UnRegisterKlvControl(c.Info());
    UnRegisterClass(TKlvBand::StaticClassInfo());
    UnRegisterClass(TKalvento::StaticClassInfo());
    TKalvento::FreeDefaultDataManager();
}

}  // namespace klv
