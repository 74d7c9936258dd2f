#pragma once
// Edit masks of character display formats: "mask;save literals;blank character".
//
// Mask characters (each input character takes one position of the text):
//   L  letter, required          l  letter, optional
//   A  letter or digit, required a  letter or digit, optional
//   C  any character, required   c  any character, optional
//   0  digit, required           9  digit, optional
//   #  digit, "+" or "-", optional
//   :  the time separator        /  the date separator
//   _  a blank                   \  the next mask character is a literal
//   >  upper case from here on   <  lower case from here on   <>  case left as it is
//   !  the text is aligned to the end of the mask (missing characters are leading blanks)
// Any other character is a literal. The second section is "0" when the value holds no literals
// (they are inserted), anything else (the default) when it holds them where the mask has them.
// The third section's first character shows a position the value does not fill ("_" default).

#include "platform/core/FormatSettings.h"

#include <QString>

namespace klv {

// The value laid into the mask. Characters are placed whether or not they fit the kind of their
// position (the mask shapes the text, it does not reject data); characters beyond the last
// position are dropped. A mask without positions (such as an empty one) returns the value
// unchanged. Never raises.
QString FormatMaskText(const QString& editMask, const QString& value,
                       const TFormatSettings& settings = DefaultFormatSettings());

}  // namespace klv
