#pragma once
// The picture a property dialog shows for the kind of object it edits (band, text, expression,
// system data, image, shape, barcode, rich text), drawn in code.

#include "dialogs/ControlDialog.h"

#include <QPixmap>

namespace klv {

inline constexpr int kTypeControlPictureSize = 32;  // pixels, square

// A null pixmap for tcNone.
QPixmap TypeControlPicture(TfrmTypeControl type);

}  // namespace klv
