#pragma once
// Fitting of a TKlvImage's picture into its rectangle; TKlvImage::Draw is in ImageDrawing.cpp.

#include "platform/gfx/Rect.h"

#include <QString>

namespace klv {

struct TPictureFit {
    bool Fit = false;          // scale to the rectangle (else the picture keeps its size)
    bool AspectRatio = false;  // keep the picture's proportions while scaling
    bool Center = false;       // centre the result in the rectangle
};

// Where a pw x ph picture goes in an aw x ah rectangle, relative to the rectangle's top-left.
// Scaling with AspectRatio fits the longer side first and truncates the other.
TRect FitPicture(int pw, int ph, int aw, int ah, const TPictureFit& fit);

// The field part of the "dataset.field" reference of an image or rich-text control; a reference
// without a dataset names a field of the report's dataset.
QString FieldPart(const QString& reference);

}  // namespace klv
