#pragma once
// Message lookup: every user-visible text of Kalvento is fetched by a message number n and a
// language shift (the ordinal of TKlvLangID).
//
// The compiled tables are held as resource strings keyed by resource identifier
// n + 10000 + 2000 x shift: English at 11001.., Russian at 13001.., ... Dutch at 27001.. .
// The banner messages 1080-1082 are stored plainly, so no descrambling step exists.

#include <QList>
#include <QString>

namespace klv {

// Resource identifier of message n in the language with the given shift.
constexpr int MessageResourceId(int shift, int n) { return n + 10000 + 2000 * shift; }

// The text stored under a resource identifier; empty when there is none.
QString LoadResString(int id);

// Message n in the language of shift: the text of MessageResourceId(shift, n); when that is
// empty and shift > 0, the English text MessageResourceId(0, n). Never throws: a shift outside
// the known languages or a number outside the table range (which would address another
// language's text) gives an empty string, as does a number without an English text.
QString GetString(int shift, int n);

// Lines of the compiled table files that could not be used (malformed, duplicate, unknown
// language file). Empty in a correct build; tests check it.
struct MessageFileProblem {
    QString File;  // language code, the base name of the table file
    int Line;      // 1-based; 0 for the file as a whole
    QString Reason;
};
QList<MessageFileProblem> MessageFileProblems();

}  // namespace klv
