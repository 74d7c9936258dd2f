#pragma once
// A report built in code over an in-memory dataset, generated on a small fake page, and read
// back as a trace of the bands that were printed: every band the harness adds carries an outline
// text (a tag, or an expression), so each printed band leaves one (page, bar, top, text) entry.
//
// Page: 480 x 480 screen pixels with 20-pixel margins: bands run from y 20 to y 460 and the bar
// is 440 pixels wide, starting at x 20.

#include "RecordedItems.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/UiServices.h"
#include "printer_fake.h"

#include <QStringList>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace klv::test {

inline constexpr int kPageTop = 20;
inline constexpr int kPageBottom = 460;
inline constexpr int kBarWidth = 440;

// 127 mm square (480 screen pixels) at 96 dpi with 15-point (20-pixel) strips on every side.
inline std::unique_ptr<TPrinterDevice> SmallPagePrinter() {
    const QPageSize size(QSizeF(127, 127), QPageSize::Millimeter, QStringLiteral("Small"),
                         QPageSize::ExactMatch);
    return std::make_unique<TFakePrinterDevice>(QStringLiteral("Small page"), 96,
                                                QMarginsF(15, 15, 15, 15),
                                                DeviceModeOf(size, QPageLayout::Portrait));
}

// Traces compared as standard strings, which the test framework prints readably.
using TLines = std::vector<std::string>;
inline TLines Lines(const QStringList& list) {
    TLines lines;
    for (const QString& text : list) lines.push_back(text.toStdString());
    return lines;
}

struct TRow {
    int Id;
    QString Grp;
    QString Sub;
    double Amount;
};

class TGenReport {
    TScopedPrinter FPrinter;  // first in, last out: the report uses it while it lives

public:
    TGenReport() : FPrinter(SmallPagePrinter()) {
        RegisterReportModelClasses();
        Data.AddField(QStringLiteral("Id"), TFieldType::ftInteger);
        Data.AddField(QStringLiteral("Grp"), TFieldType::ftString, 20);
        Data.AddField(QStringLiteral("Sub"), TFieldType::ftString, 20);
        Data.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
        Report.DeleteAllBands();
        Report.SetAnimatedStatus(false);
        Report.SetDataSet(&Data);
        Report.AfterControlPrint = [this](TComponent*, TKlvControl* control, bool measuring,
                                          bool&) {
            if (!measuring) Printed[control] << control->CurValue().AsString();
        };
        Report.AfterBandPrint = [this](TComponent*, TKlvControl*, bool measuring, bool&) {
            if (!measuring) ColumnLefts << Report.intColumnLeft;
        };
    }

    void Rows(std::initializer_list<TRow> rows) {
        for (const TRow& row : rows)
            Data.AppendRecord({Variant(int32_t(row.Id)), Variant(row.Grp), Variant(row.Sub),
                               Variant(row.Amount)});
    }
    // Rows with Id 1..count, all in group "A".
    void CountedRows(int count) {
        for (int i = 1; i <= count; ++i)
            Data.AppendRecord({Variant(int32_t(i)), Variant("A"), Variant(""), Variant(double(i))});
    }

    // A band of `type` and `height` whose printing leaves an outline entry with the value of
    // `outline` (an expression: a quoted tag, or a tag plus a field).
    TKlvBand* Band(TBandType type, int height, const QString& outline) {
        TKlvBand* band = Report.GetBand(Report.AddBand(type, true));
        band->SetHeight(height);
        band->SetNewPage(false);
        band->SetOutlineExpression(outline);
        return band;
    }
    TKlvBand* Group(TBandType type, const QString& expression, int height, const QString& outline) {
        TKlvBand* band = Band(type, height, outline);
        band->SetExpression(expression);
        return band;
    }

    TKlvExpression* Expression(TKlvBand* band, const QString& expression, int left = 0, int top = 0,
                               int width = 100) {
        auto* control = static_cast<TKlvExpression*>(
            band->Object(band->AddElement(TKlvExpression::StaticClassInfo())));
        control->SetExpression(expression);
        control->SetLeft(left);
        control->SetTop(top);
        control->SetWidth(width);
        control->SetHeight(18);
        return control;
    }

    // Generates (opening the dataset first) and returns the trace: "page:bar y text" per
    // printed band, pages and bars 0-based.
    QStringList Generate() {
        if (!Data.Active()) Data.Open();
        Report.Prepare();
        return Trace();
    }
    QStringList Trace() const {
        QStringList trace;
        for (int i = 0; i < Report.Outlines().Count(); ++i) {
            const TKlvOutline* o = Report.Outlines().Items(i);
            trace << QStringLiteral("%1:%2 %3 %4")
                         .arg(o->PageNo())
                         .arg(o->BarNo())
                         .arg(o->Top())
                         .arg(o->Text());
        }
        return trace;
    }

    // The text records of every stored page: "page:bar x,y text".
    QStringList PageTexts() const {
        QStringList texts;
        for (int i = 0; i < Report.PageCount(); ++i) {
            const TPageInfo* page = Report.Pages(i);
            for (const TRecordedItem& item :
                 OfKind(RecordedItems(page->Data()), TRecordedKind::rkText))
                texts << QStringLiteral("%1:%2 %3,%4 %5")
                             .arg(page->intNumPage)
                             .arg(page->intNumBar)
                             .arg(item.X)
                             .arg(item.Y)
                             .arg(item.Text);
        }
        return texts;
    }

    TMemoryDataSet Data;
    TKalvento Report;
    // CurValue of each control at every drawing, and intColumnLeft at every drawn band.
    std::map<const TKlvControl*, QStringList> Printed;
    QList<int> ColumnLefts;
};

}  // namespace klv::test
