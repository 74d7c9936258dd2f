/*
 * Loads the embedded tables of all languages into one hash on first use and answers lookups from
 * it. Load translates each file's language code to its ordinal, parses the table and files its
 * texts under combined identifiers, collecting problems beside them.
 */
#include "resources/Messages.h"

#include "resources/EmbeddedMessageFiles.h"
#include "resources/Language.h"
#include "resources/MessageTable.h"

#include <QHash>

namespace klv {
namespace {

struct ResourceStrings {
    QHash<int, QString> Texts;  // resource identifier -> text
    QList<MessageFileProblem> Problems;
};

ResourceStrings Load() {
    ResourceStrings store;
    for (const EmbeddedMessageFile& file : EmbeddedMessageFiles()) {
        const QString code = QString::fromUtf8(file.Code);
        // The language's ordinal serves as the shift: message 1030 of the language with ordinal 1
        // is stored under 1030 + 10000 + 2000 = 13030.
        const std::optional<TKlvLangID> language = LangIDFromCode(code);
        if (!language) {
            store.Problems.append(
                {code, 0, QStringLiteral("no language has the code \"%1\"").arg(code)});
            continue;
        }
        const MessageTable table =
            MessageTable::Parse(QByteArrayView(file.Data, qsizetype(file.Size)));
        for (const MessageTableProblem& problem : table.Problems)
            store.Problems.append({code, problem.Line, problem.Reason});
        for (auto it = table.Texts.cbegin(); it != table.Texts.cend(); ++it)
            store.Texts.insert(MessageResourceId(int(*language), it.key()), it.value());
    }
    return store;
}

// Built on first use; immutable afterwards, so lookups from several threads need no lock.
const ResourceStrings& Store() {
    // C++ runs the initializer of a local static once, even when several threads arrive together.
    static const ResourceStrings store = Load();
    return store;
}

}  // namespace

QString LoadResString(int id) { return Store().Texts.value(id); }

QString GetString(int shift, int n) {
    // Without the range check, message 3001 at shift 0 would give 13001, which is message 1001 at
    // shift 1.
    if (shift < 0 || shift >= KlvLanguageCount || n < MessageTable::MinNumber ||
        n > MessageTable::MaxNumber)
        return {};
    QString text = LoadResString(MessageResourceId(shift, n));
    if (text.isEmpty() && shift > 0) text = LoadResString(MessageResourceId(0, n));
    return text;
}

QList<MessageFileProblem> MessageFileProblems() { return Store().Problems; }

}  // namespace klv
