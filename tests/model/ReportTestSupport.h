#pragma once
// Shared set-up of the report-model tests: the start-up registrations, a report using every
// control class, and a page store filled with pages of a small hand-made EMF.

#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "model/KvRichText.h"
#include "model/PrintBaseComponent.h"

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>
#include <utility>

namespace klv::test {

inline void RegisterReportClasses() { RegisterReportModelClasses(); }

// The smallest EMF: an 88-byte header record and an end-of-file record; `tag` goes into the
// header's bounds so files of different pages differ.
inline QByteArray TinyEmf(int tag) {
    QByteArray emf(88 + 20, '\0');
    auto put = [&](int offset, uint32_t value) { qToLittleEndian(value, emf.data() + offset); };
    put(0, 1);   // EMR_HEADER
    put(4, 88);  // record size
    put(8, 0);
    put(12, 0);
    put(16, uint32_t(tag));
    put(20, 10);  // bounds
    put(24, 0);
    put(28, 0);
    put(32, 2000);
    put(36, 3000);        // frame, 0.01 mm
    put(40, 0x464D4520);  // " EMF"
    put(44, 0x00010000);  // version
    put(48, 108);         // file size
    put(52, 2);           // records
    put(56, 1);           // handles
    put(72, 794);
    put(76, 1123);  // reference device, pixels
    put(80, 210);
    put(84, 297);  // reference device, millimetres
    put(88, 14);   // EMR_EOF
    put(92, 20);
    put(96, 0);
    put(100, 0x10);
    put(104, 20);
    return emf;
}

// A printable component whose generation stores the given (page, bar) pairs, each page with
// width 800 + page, height 1100 + bar, offsets 1..4 and the drawing TinyEmf(page * 10 + bar).
class TStoredPages : public TKvPrintBaseComponent {
public:
    explicit TStoredPages(std::initializer_list<std::pair<int, int>> pairs) : FPairs(pairs) {
        SetAnimatedStatus(false);
    }
    void PrepareReport() override {
        TKvPrintBaseComponent::PrepareReport();
        if (FPairs.empty()) return;  // a component that cannot be prepared
        BeginDoc();
        std::vector<std::unique_ptr<TPageInfo>> pages;
        for (auto [p, b] : FPairs) {
            auto page = std::make_unique<TPageInfo>();
            page->intNumPage = p;
            page->intNumBar = b;
            page->SetPageWidth(800 + p);
            page->SetPageHeight(1100 + b);
            page->OffsetLeft = 1;
            page->OffsetRight = 2;
            page->OffsetTop = 3;
            page->OffsetBottom = 4;
            page->Data().SetData(TinyEmf(p * 10 + b));
            pages.push_back(std::move(page));
        }
        SetPages(std::move(pages));
        EndDoc();
    }

private:
    std::vector<std::pair<int, int>> FPairs;
};

template <class T>
inline T* AddControl(TKlvBand* band) {
    return static_cast<T*>(band->Object(band->AddElement(T::StaticClassInfo())));
}

// A report using every control class, collection and nested object with non-default values.
inline void FillEveryControlReport(TKalvento& r) {
    r.SetBarNumber(2);
    r.SetColumnNumber(3);
    r.SetColumnSpace(5);
    r.SetPageNoStartAt(1);
    r.SetPageNoCountBy(2);
    r.SetTwoPass(true);
    r.KvProperty().SetTitle("Sales");
    r.Frame().SetDrawTop(true);
    r.Frame().SetWidth(3);
    auto v = r.Variables().Add();
    v->SetName("Total");
    v->SetExpression("[Orders.Amount]");
    auto p = r.Parameters().Add();
    p->SetName("Year");
    p->SetDisplayLabel("Year of sales");
    int h = 0, f = 0;
    r.AddGroup(h, f, true, false, true, 40, "Orders.Country");
    r.AddBand(TBandType::btReportTitle, true);
    TKlvBand* detail = r.GetBand(r.GetIndexBand(TBandType::btDetail));
    detail->SetStretch(true);
    detail->SetHeight(60);

    auto label = AddControl<TKlvLabel>(detail);
    label->SetAngle(90);
    label->SetWordWrap(false);
    label->Comments().Add("first line");
    label->Comments().Add("second line");
    auto hl = label->HighLights().Add();
    hl->SetExpression("[Orders.Amount] > 100");
    hl->SetColor(clRed);
    label->KvPrintWhen().SetShowIf("[Orders.Amount] > 0");
    label->KvPrintWhen().SetRepeatedValues(false);
    label->Frame().SetDrawLeft(true);
    label->Font().SetStyle({TFontStyle::fsBold});
    label->SetAlignment(TAlignment::taCenter);
    label->SetTransparent(false);
    label->SetBackColor(clYellow);
    label->SetLeft(120);
    label->SetObjectPosition(TKlvObjectPosition::opBottomBand);

    auto expr = AddControl<TKlvExpression>(detail);
    expr->SetExpression("[Orders.Amount]");
    expr->SetFormat("@N @ND2 ");
    expr->Calculation().SetCalcType(TCalcType::ctSum);
    expr->Calculation().SetResetType(TResetType::rtEndGroup);

    AddControl<TKlvSysData>(detail)->SetSysData(TKlvSysDataType::sdPageNo);
    auto image = AddControl<TKlvImage>(detail);
    image->SetImageKind(TKlvImageKind::ikPicture);
    image->Picture().Bitmap().SetSize(2, 3);
    image->SetCenter(true);
    auto line = AddControl<TKlvLine>(detail);
    line->SetLineType(TLineType::ltVCenter);
    line->SetLineStyle(TLineStyle::lsDouble);
    AddControl<TKlvRectangle>(detail)->SetRectangleType(TRectangleType::rtRoundRect);
    AddControl<TKlvEllipse>(detail)->SetEllipseType(TEllipseType::etCircle);
    auto rich = AddControl<TKvRichText>(detail);
    rich->SetRichText("{\\rtf1 Hello}");
    rich->SetStretch(false);
}

}  // namespace klv::test
