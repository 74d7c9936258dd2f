#include "model/ImageDrawing.h"

#include "expr/TextUtils.h"
#include "model/ControlDrawing.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/gfx/Canvas.h"

#include <QFileInfo>

namespace klv {

TRect FitPicture(int pw, int ph, int aw, int ah, const TPictureFit& fit) {
    if (fit.Fit) {
        if (fit.AspectRatio && pw > 0 && ph > 0) {
            const double r = double(pw) / ph;
            if (pw > ph) {
                pw = aw;
                ph = int(aw / r);
                if (ph > ah) {
                    ph = ah;
                    pw = int(r * ah);
                }
            } else {
                ph = ah;
                pw = int(r * ah);
                if (pw > aw) {
                    pw = aw;
                    ph = int(aw / r);
                }
            }
        } else {
            pw = aw;
            ph = ah;
        }
    }
    TRect target = Bounds(0, 0, pw, ph);
    if (fit.Center) target.Offset((aw - pw) / 2, (ah - ph) / 2);
    return target;
}

// The field a "dataset.field" reference names; a reference without a dataset is the field name.
QString FieldPart(const QString& reference) {
    return reference.contains(u'.') ? GetFieldName(reference) : reference;
}

namespace {

// The picture of an ikFile or ikField image: from the field its Expression names (a blob holds
// the picture, any other field a file name) or from FileName. Failures leave it empty: a missing
// or unreadable picture only shows the background and frame.
void LoadImagePicture(const TKlvImage& image, TPicture& picture) {
    try {
        QString fileName = image.FileName();
        if (!image.Expression().isEmpty()) {
            fileName.clear();
            const TDataSet* dataset = image.GetDatasetByName(image.Expression());
            const TField* field =
                dataset ? dataset->FindField(FieldPart(image.Expression())) : nullptr;
            if (field && field->IsBlob())
                picture.LoadFromBytes(field->AsBytes());
            else if (field)
                fileName = field->AsString();
        }
        if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) picture.LoadFromFile(fileName);
    } catch (const std::exception&) {
        picture.Clear();
    }
}

}  // namespace

int TKlvImage::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    const int h = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    if (flags & DT_CALCRECT) return h;
    const bool generating = IsGenerating(*this);
    if (!generating) {
        canvas.Pen().SetStyle(TPenStyle::psDash);
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Rectangle(rect);
    }
    // A file or field picture is loaded for this drawing only; the stored Picture is left alone.
    TPicture loaded;
    const TPicture* picture = &Picture();
    if (ImageKind() != TKlvImageKind::ikPicture) {
        picture = &loaded;
        if (!FileName().isEmpty() || generating) {
            LoadImagePicture(*this, loaded);
        } else {
            TRect r = rect;
            canvas.DrawText(DisplayName(), r, DT_NOPREFIX);
        }
    }
    canvas.Brush().SetColor(BackColor());
    if (picture->Empty()) return h;
    const int pw = picture->Width();
    const int ph = picture->Height();
    const bool larger = pw > rect.Width() || ph > rect.Height();
    const TPictureFit fit{FileName().isEmpty() || Stretch() || (AspectRatio() && larger),
                          AspectRatio(), Center()};
    TRect target = FitPicture(pw, ph, rect.Width(), rect.Height(), fit);
    target.Offset(rect.Left, rect.Top);
    canvas.StretchDraw(target, *picture->Graphic());
    return h;
}

}  // namespace klv
