/*
 * Puts command-line values into a report's parameters and makes sure nothing is left to prompt
 * for. ApplyParameters finds each parameter, checks the text against the conversions the report's
 * expressions apply to it, and stores it. Only after all values are in does it look for parameters
 * that still need one. Values are stored one by one, so those before a rejected one are already in
 * the report when the exception leaves.
 */
#include "apps/kalvento/ReportParameters.h"

#include "apps/kalvento/ReportInfo.h"
#include "model/Kalvento.h"
#include "platform/core/DateTime.h"
#include "platform/core/NumberFormat.h"

#include <QRegularExpression>

namespace klv::cli {

namespace {

// The first parameter in list order that matches by name or by label wins, so an earlier label
// goes before a later name. An empty label is skipped, or it would match an empty name.
TKlvParameter* FindParameter(const TKalvento& report, const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < report.Parameters().Count(); ++i) {
        TKlvParameter* p = report.Parameters().Items(i);
        if (p->Name().compare(wanted, Qt::CaseInsensitive) == 0 ||
            (!p->DisplayLabel().isEmpty() &&
             p->DisplayLabel().compare(wanted, Qt::CaseInsensitive) == 0))
            return p;
    }
    return nullptr;
}

// The conversions an expression applies to a parameter's text, and what each wants of it.
struct TConversion {
    const char* Function;
    const char* Wanted;
    bool NamesDateForm;  // the message adds the short date form of the settings
    bool (*Accepts)(const QString& text);
};
// clang-format off
const TConversion kConversions[] = {
    {"STRTOFLOAT", "a number", false,
     [](const QString& t) {
         // Only whether the text parses counts; the number is dropped and the parameter keeps the
         // text.
         double v = 0;
         return TryStrToFloat(t, v);
     }},
    {"STRTOINT", "a whole number", false,
     [](const QString& t) {
         int32_t v = 0;
         return TryStrToInt(t, v);
     }},
    {"STRTODATE", "a date", true,
     [](const QString& t) {
         TDateTime v = 0;
         return TryStrToDate(t, v);
     }},
};
// clang-format on

bool Converts(const QStringList& expressions, const TConversion& conversion,
              const QString& parameter) {
    // The parameter must be the whole argument, bracketed or not: for City, StrToInt([City])
    // matches, StrToInt(City + 1) does not. The name is escaped so that characters such as "." or
    // "(" stand for themselves.
    const QRegularExpression call(
        QStringLiteral("\\b%1\\s*\\(\\s*\\[?%2\\]?\\s*\\)")
            .arg(QLatin1String(conversion.Function), QRegularExpression::escape(parameter)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& expression : expressions)
        if (call.match(expression).hasMatch()) return true;
    return false;
}

// EUsageError naming the parameter and the kind of value the report's expressions read it as,
// when `text` is not such a value.
void CheckValueType(const TKalvento& report, const TKlvParameter& p, const QString& text) {
    const QStringList expressions = ReportExpressionTexts(report);
    // Every conversion the report applies must accept the text, and the first refusal in table
    // order is reported. A parameter that no expression converts takes any text.
    for (const TConversion& conversion : kConversions)
        if (Converts(expressions, conversion, p.Name()) && !conversion.Accepts(text)) {
            QString wanted = QLatin1String(conversion.Wanted);
            if (conversion.NamesDateForm)
                wanted += QStringLiteral(" (%1)").arg(DefaultFormatSettings().ShortDateFormat);
            // One arg call fills all the places in a single pass, so a "%1" inside the user's text
            // is not replaced in turn.
            throw EUsageError(
                QStringLiteral(
                    "--param %1=%2: parameter '%3' wants %4 (the report reads it with %5)")
                    .arg(p.Name(), text, p.Name(), wanted, QLatin1String(conversion.Function)));
        }
}

// A variant holding an empty text counts as no value, just like a null or empty variant.
bool HasValue(const TKlvParameter& p) {
    return !p.Value().IsEmptyOrNull() && !p.Value().AsString().isEmpty();
}

}  // namespace

bool MustBeAsked(const TKlvParameter& parameter) {
    return parameter.ParameterMode() == TKlvParameterMode::pmAskAlways || !HasValue(parameter);
}

QMap<QString, QString> ApplyParameters(TKalvento& report, const QList<TNameValue>& values) {
    QMap<QString, QString> answers;
    for (const TNameValue& value : values) {
        TKlvParameter* p = FindParameter(report, value.first);
        if (!p)
            throw Exception(QStringLiteral("the report has no parameter '%1'").arg(value.first));
        CheckValueType(report, *p, value.second);
        p->SetValue(Variant(value.second));
        // Keyed by the parameter's own name, not by what was typed, so the check below also finds
        // a value given by label. When a parameter is given twice, the last value stays.
        answers.insert(p->Name(), value.second);
    }
    for (int i = 0; i < report.Parameters().Count(); ++i) {
        const TKlvParameter& p = *report.Parameters().Items(i);
        // A parameter that is asked always passes if it has a value of its own. An empty text
        // given on purpose, as in --param City=, passes too, because the answer is there even
        // though HasValue is false.
        if (MustBeAsked(p) && !HasValue(p) && !answers.contains(p.Name()))
            throw Exception(QStringLiteral("parameter '%1' needs a value: give --param %1=VALUE")
                                .arg(p.Name()));
    }
    return answers;
}

}  // namespace klv::cli
