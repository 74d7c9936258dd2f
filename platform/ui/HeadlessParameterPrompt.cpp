/*
 * Execute works on a copy of the rows: each row looks up its answer, ApplyAnswer converts that
 * text into the field its editor uses, and CompleteListText derives the text of list rows. The
 * copy replaces the caller's rows only after the last one succeeded, which is what keeps the
 * request unchanged when an answer is rejected. Lookup relies on the constructor having
 * upper-cased the keys, since Execute upper-cases names and labels before searching.
 */
#include "platform/ui/HeadlessParameterPrompt.h"

#include "platform/core/Exception.h"

#include <optional>

namespace klv {

namespace {

std::optional<bool> ParseBoolean(const QString& text) {
    static const QStringList kTrue{QStringLiteral("true"), QStringLiteral("yes"),
                                   QStringLiteral("on"), QStringLiteral("1")};
    static const QStringList kFalse{QStringLiteral("false"), QStringLiteral("no"),
                                    QStringLiteral("off"), QStringLiteral("0")};
    // " Yes " becomes "yes" and matches; an empty answer is in neither list and gives nullopt.
    const QString word = text.trimmed().toLower();
    if (kTrue.contains(word)) return true;
    if (kFalse.contains(word)) return false;
    return std::nullopt;
}

[[noreturn]] void Unfit(const TPromptParameter& parameter, const QString& answer,
                        const QString& expected) {
    // The three-argument arg() substitutes in one pass, so a "%2" inside the answer stays as
    // typed.
    throw EConvertError(
        QStringLiteral("\"%1\" is not a valid value for the parameter %2: %3 expected.")
            .arg(answer, parameter.Name, expected));
}

void ApplyAnswer(TPromptParameter& parameter, const QString& answer) {
    switch (parameter.Editor) {
    case TPromptEditor::peEdit:
    case TPromptEditor::peMemo: parameter.Text = answer; return;
    case TPromptEditor::peCheckBox:
        if (std::optional<bool> value = ParseBoolean(answer))
            parameter.Checked = *value;
        else
            Unfit(parameter, answer, QStringLiteral("true or false"));
        return;
    case TPromptEditor::peCombobox:
    case TPromptEditor::peListBox: {
        // An exact match wins over one that differs in case: with the items "a" and "A", the
        // answer "A" gives index 1. The loop runs only without an exact match and takes the first
        // hit.
        qsizetype index = parameter.Items.indexOf(answer);
        for (qsizetype i = 0; index < 0 && i < parameter.Items.size(); ++i)
            if (parameter.Items[i].compare(answer, Qt::CaseInsensitive) == 0) index = i;
        if (index < 0)
            Unfit(parameter, answer,
                  QStringLiteral("one of ") + parameter.Items.join(QStringLiteral(", ")));
        parameter.ItemIndex = int(index);
        return;
    }
    }
}

// What the lists store on OK.
void CompleteListText(TPromptParameter& parameter) {
    if (parameter.Editor != TPromptEditor::peCombobox &&
        parameter.Editor != TPromptEditor::peListBox)
        return;
    // Rows without an answer come here too, so a preselected index also gets its text, and an
    // index outside the list gives an empty text.
    const bool chosen = parameter.ItemIndex >= 0 && parameter.ItemIndex < parameter.Items.size();
    parameter.Text = chosen ? parameter.Items[parameter.ItemIndex] : QString();
}

}  // namespace

THeadlessParameterPrompt::THeadlessParameterPrompt(QMap<QString, QString> answers, bool accept)
    : FAccept(accept) {
    // Keys that differ only in case become one entry. The source map is sorted, so the value of
    // the later key stays: "Id" replaces "ID".
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        FAnswers.insert(it.key().toUpper(), it.value());
}

bool THeadlessParameterPrompt::Execute(TPromptRequest& request) {
    if (!FAccept) return false;
    std::vector<TPromptParameter> answered = request.Parameters;
    for (TPromptParameter& parameter : answered) {
        auto it = FAnswers.constFind(parameter.Name.toUpper());
        // The name takes precedence; the label is tried only when no answer carries the name.
        if (it == FAnswers.cend() && !parameter.DisplayLabel.isEmpty())
            it = FAnswers.constFind(parameter.DisplayLabel.toUpper());
        if (it != FAnswers.cend()) ApplyAnswer(parameter, it.value());
        CompleteListText(parameter);
    }
    request.Parameters = std::move(answered);
    return true;
}

}  // namespace klv
