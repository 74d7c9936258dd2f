#pragma once
// Parser of one message table source file (resources/messages/<language>.txt).
//
// Format, one entry per line: the message number in decimal, one tab, the text. Lines that are
// empty or start with '#' are comments. In the text, "\n" is a newline, "\t" a tab, "\\" a
// backslash and "\s" a blank; a blank or tab at either end of the text must be written as an
// escape, so that editors that trim lines cannot change a text unnoticed.

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

namespace klv {

struct MessageTableProblem {
    int Line;        // 1-based line number in the source
    QString Reason;  // what is wrong, for the developer fixing the file
};

struct MessageTable {
    // Message numbers a table may hold: the range keeps n + 10000 + 2000 x shift of different
    // languages apart (the English texts lie at 11001..13000, the next language from 13001).
    static constexpr int MinNumber = 1001;
    static constexpr int MaxNumber = 3000;

    QMap<int, QString> Texts;             // message number -> text, escapes resolved
    QList<MessageTableProblem> Problems;  // malformed or duplicate lines, which are skipped

    // Parses UTF-8 source text. Never throws: every line that cannot be used is skipped and
    // listed in Problems; of duplicate numbers the first entry is kept.
    static MessageTable Parse(QByteArrayView source);
};

}  // namespace klv
