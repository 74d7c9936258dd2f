/*
 * Builds the three text controls, each extending the property table of the class it derives from.
 * Constructors run from base to derived, and each sets its own display name, so the most derived
 * one wins. The plain label shows a value as its string form, while the other two override that
 * step. TKlvSysData also keeps its format and display name in step with the chosen kind of datum.
 */
#include "model/KlvLabel.h"

#include "model/Kalvento.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

namespace {

// The kind's ordinal indexes the table without a range check, so arrSysDataFormat needs an entry
// for each kind, in enumeration order.
QString DefaultFormat(TKlvSysDataType kind) {
    return QString::fromLatin1(arrSysDataFormat[static_cast<size_t>(kind)]);
}

}  // namespace

// --- TKlvLabel
// ------------------------------------------------------------------------------------

TKlvLabel::TKlvLabel(TComponent* owner) : TKlvControl(owner) {
    Font().SetName(QStringLiteral("Arial"));
    SetDisplayName(GetString(LanguageShift(), msg::LabelName));
}

const TClassInfo& TKlvLabel::StaticClassInfo() {
    using L = TKlvLabel;
    // clang-format off
    static const TClassInfo info = TClassBuilder<L>(QStringLiteral("TKlvLabel"), &TKlvControl::StaticClassInfo())
                                       .Integer("Angle", &L::Angle, &L::SetAngle).Default(0)
                                       .Boolean("WordWrap", &L::WordWrap, &L::SetWordWrap).Default(true)
                                       .Boolean("Stretch", &L::Stretch, &L::SetStretch).Default(true)
                                       .Build();
    // clang-format on
    return info;
}

// Angles are not wrapped: 359 is kept, but 360 and -90 both become 0.
void TKlvLabel::SetAngle(int value) { FAngle = value >= 0 && value <= 359 ? value : 0; }

QString TKlvLabel::GetValueForShow(TCanvas&, const Variant& value) { return value.AsString(); }

// --- TKlvExpression
// -------------------------------------------------------------------------------

TKlvExpression::TKlvExpression(TComponent* owner) : TKlvLabel(owner) {
    // Replaces the label name that the TKlvLabel constructor has just set.
    SetDisplayName(GetString(LanguageShift(), msg::ExpressionName));
}

const TClassInfo& TKlvExpression::StaticClassInfo() {
    using E = TKlvExpression;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<E>(QStringLiteral("TKlvExpression"), &TKlvLabel::StaticClassInfo())
            .String("Expression", &E::Expression, &E::SetExpression)
            .String("Format", &E::Format, &E::SetFormat)
            .Object("Calculation", "TKlvCalculation", [](const E& e) { return &e.Calculation(); })
            .Build();
    // clang-format on
    return info;
}

void TKlvExpression::SetExpression(const QString& value) {
    FExpression = value;
    // A name already present stays, so later changes of the expression do not rename the control.
    if (DisplayName().isEmpty()) SetDisplayName(value);
}

// --- TKlvSysData
// ----------------------------------------------------------------------------------

const QStringList& KlvSysDataTypeNames() {
    // The order must follow TKlvSysDataType, as the names stand for its ordinals.
    static const QStringList names = {QStringLiteral("sdDate"),        QStringLiteral("sdTime"),
                                      QStringLiteral("sdDateTime"),    QStringLiteral("sdAuthor"),
                                      QStringLiteral("sdReportTitle"), QStringLiteral("sdSubject"),
                                      QStringLiteral("sdKeywords"),    QStringLiteral("sdPageNo"),
                                      QStringLiteral("sdPageCount"),   QStringLiteral("sdBarNo"),
                                      QStringLiteral("sdBarCount"),    QStringLiteral("sdColumnNo"),
                                      QStringLiteral("sdColumnCount"), QStringLiteral("sdDetailNo"),
                                      QStringLiteral("sdBandLineNo")};
    return names;
}

// FFormat is computed from FSysData, which works because FSysData is declared first and so already
// holds sdDateTime; swapping the two declarations would read it uninitialised.
TKlvSysData::TKlvSysData(TComponent* owner) : TKlvLabel(owner), FFormat(DefaultFormat(FSysData)) {
    SetDisplayName(GetSysDataName(LanguageShift(), FSysData));
}

const TClassInfo& TKlvSysData::StaticClassInfo() {
    using S = TKlvSysData;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<S>(QStringLiteral("TKlvSysData"), &TKlvLabel::StaticClassInfo())
            .Enum("SysData", "TKlvSysDataType", KlvSysDataTypeNames(), &S::SysData, &S::SetSysData)
                .Default(TKlvSysDataType::sdDateTime)
            .String("Format", &S::Format, &S::SetFormat)
            .Build();
    // clang-format on
    return info;
}

void TKlvSysData::SetSysData(TKlvSysDataType value) {
    // This must run before FSysData changes, because the comparison needs the old kind's default.
    // Going from sdDateTime to sdPageNo, an untouched format becomes the page number default,
    // while a custom one stays. Text typed in that equals the old default counts as untouched.
    if (FFormat.isEmpty() || FFormat == DefaultFormat(FSysData)) FFormat = DefaultFormat(value);
    FSysData = value;
    if (HasState(TComponentStateFlag::csReading)) return;  // the stored display name stands
    const QString name = GetSysDataName(LanguageShift(), value);
    // Without a Kalvento to make the name unique, the plain name is used.
    SetDisplayName(Kalvento() ? Kalvento()->GetUniqueName(name) : name);
}

}  // namespace klv
