#pragma once
// The small (16 x 16) icons of the file types the exports write, the icons the system shell
// shows beside such files. They are XPM images drawn by resources/icons/make-icons.py and
// compiled in; QImage reads the lines FileIconXpm returns.
//
// An icon is named by a handle: 1 + its row in the icon table, 0 for none.

#include <QString>
#include <cstdint>

namespace klv {

// The icon of a file name's type: the text after its last '.', in any case ("klv_ico.xls",
// "report.PDF"); 0 when the type has none.
uint32_t FileTypeIcon(const QString& fileName);

// The XPM lines of an icon handle, nullptr for 0 or a handle no icon has.
const char* const* FileIconXpm(uint32_t hIcon);

}  // namespace klv
