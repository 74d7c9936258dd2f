#pragma once
// The macro language of automatic reports' header and footer lines, as a pure function.
//
//   %A per page (page header/footer)   %O once (report title/summary; the default)
//   %L %C %R alignment                 %D date, %DT date and time, %T time
//   %Px page number, %PC page count    %Bx bar number, %BC bar count
//   %Fx bevel (T, B, L, R, C, S, F; another letter none)
//   %IT %IB %IP picture at the top, bottom or over the page; the rest of the line names its file
//   %% the macro character; % before any other character is dropped
// The macro character is configurable. A macro cut short by the end of the line takes its
// missing letter as absent: a lone macro character is dropped, %P and %B give the number, %F no
// bevel; %I without T, B or P is no picture macro (the macro character is dropped).

#include "platform/data/FieldType.h"

#include <QChar>
#include <QString>

namespace klv {

enum class TImageAlign { iaTopPage, iaBottomPage, iaWholePage };
enum class TBevels {
    bvNone,
    bvTopLine,
    bvBottomLine,
    bvLeftLine,
    bvRightLine,
    bvHCenterLine,
    bvVCenterLine,
    bvFrame
};

// What a line's macros may show. Page and bar numbers are 1-based.
struct TMacroContext {
    QChar MacroChar = u'%';
    int Page = 1;
    int PageCount = 1;
    int Bar = 1;
    int BarCount = 1;
    QString Date;
    QString Time;
    QString DateTime;
};

struct TMacroLine {
    bool PerPage = false;  // the last %A or %O was %A
    QString Text;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TBevels Bevel = TBevels::bvNone;
    bool HasImage = false;
    TImageAlign ImageAlign = TImageAlign::iaWholePage;
    QString ImageFile;  // trimmed
};

TMacroLine EvaluateMacro(const QString& line, const TMacroContext& context);

// `from` with every `oldChar` replaced by `newChar` (changing the macro character).
QString ReplaceMacroChar(const QString& from, QChar oldChar, QChar newChar);

}  // namespace klv
