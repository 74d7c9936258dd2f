#include "controls/ColorName.h"

namespace klv {

QString ColorDisplayName(TColor color) {
    const QString text = ColorToString(color);
    // Dropping two characters of "$00BBGGRR" as well would leave "0BBGGRR", which reads as
    // another number; only the "cl" of a name carries nothing.
    return text.startsWith(QLatin1String("cl")) ? text.mid(2) : text;
}

}  // namespace klv
