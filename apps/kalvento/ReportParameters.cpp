#include "apps/kalvento/ReportParameters.h"

#include "model/Kalvento.h"

namespace klv::cli {

namespace {

TKlvParameter* FindParameter(const TKalvento& report, const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < report.Parameters().Count(); ++i) {
        TKlvParameter* p = report.Parameters().Items(i);
        if (p->Name().compare(wanted, Qt::CaseInsensitive) == 0 ||
            (!p->DisplayLabel().isEmpty() && p->DisplayLabel().compare(wanted, Qt::CaseInsensitive) == 0))
            return p;
    }
    return nullptr;
}

bool HasValue(const TKlvParameter& p) { return !p.Value().IsEmptyOrNull() && !p.Value().AsString().isEmpty(); }

}  // namespace

bool MustBeAsked(const TKlvParameter& parameter) {
    return parameter.ParameterMode() == TKlvParameterMode::pmAskAlways || !HasValue(parameter);
}

QMap<QString, QString> ApplyParameters(TKalvento& report, const QList<TNameValue>& values) {
    QMap<QString, QString> answers;
    for (const TNameValue& value : values) {
        TKlvParameter* p = FindParameter(report, value.first);
        if (!p) throw Exception(QStringLiteral("the report has no parameter '%1'").arg(value.first));
        p->SetValue(Variant(value.second));
        answers.insert(p->Name(), value.second);
    }
    for (int i = 0; i < report.Parameters().Count(); ++i) {
        const TKlvParameter& p = *report.Parameters().Items(i);
        if (MustBeAsked(p) && !HasValue(p) && !answers.contains(p.Name()))
            throw Exception(QStringLiteral("parameter '%1' needs a value: give --param %1=VALUE").arg(p.Name()));
    }
    return answers;
}

}  // namespace klv::cli
