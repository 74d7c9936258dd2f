#include "export/ExportToText.h"

#include "export/EmfTextRun.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileIO.h"
#include "platform/gfx/MetafileError.h"

#include <cmath>

namespace klv {
namespace {

// Halves round to the even neighbour (the default rounding mode).
int64_t RoundCell(int64_t units, double factor) { return static_cast<int64_t>(std::nearbyint(double(units) / factor)); }

}  // namespace

void PlaceTextInLine(QString& line, const QString& text, int64_t col) {
    if (col < 1) {
        line.prepend(text);
        return;
    }
    const auto at = static_cast<qsizetype>(col - 1);
    if (line.size() < at + 1)
        line.append(QString(at + 1 - line.size(), QLatin1Char(' ')));
    line.replace(at, text.size(), text);
}

TKlvExportToText::TKlvExportToText(TComponent* owner) : TKlvExport(owner) {}

TKlvExportToText::~TKlvExportToText() = default;

const TClassInfo& TKlvExportToText::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TKlvExportToText>(QStringLiteral("TKlvExportToText"), &TKlvExport::StaticClassInfo()).Build();
    return info;
}

void TKlvExportToText::StartExport() {
    TKlvExport::StartExport();
    lst.clear();
    FFactorX = 5.1;
    FFactorY = 16.0;
}

void TKlvExportToText::EndExport() {
    lst.clear();
    TKlvExport::EndExport();
}

void TKlvExportToText::NewPage(int APage, int ABar) {
    if (APage > 0 && ABar == 0 && lst.size() >= 2)
        lst.last().append(QChar(12));
    TKlvExport::NewPage(APage, ABar);
}

bool TKlvExportToText::ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable, const TEmfRecord& EMFRecord,
                                       int nObj) {
    if (!TKlvExport::ExportEMFRecord(DC, HandleTable, EMFRecord, nObj))
        return false;
    try {
        if (const std::optional<TTextRun> run = ReadTextRun(EMFRecord); run && !IsBlankText(run->Text))
            Place(run->Text, run->X, run->Y);
    } catch (const EMetafileError&) {
        // A text that cannot be read is not placed; the walk goes on.
    }
    return true;
}

void TKlvExportToText::Place(const QString& text, int64_t x, int64_t y) {
    const int64_t row = std::max<int64_t>(0, RoundCell(intOffsetY + y, FFactorY));
    const int64_t col = RoundCell(intOffsetX + x, FFactorX);
    if (row >= kMaxLines || col >= kMaxColumns)
        return;
    while (lst.size() <= row)
        lst.append(QString());
    PlaceTextInLine(lst[static_cast<qsizetype>(row)], text, col);
}

void TKlvExportToText::SaveToFile(const QString& FileName) {
    TKlvExport::SaveToFile(FileName);
    while (lst.size() > 1 && IsBlankText(lst.last()))
        lst.removeLast();
    QByteArray bytes;
    for (const QString& line : lst) {
        bytes += ToAnsi(line);
        bytes += "\r\n";
    }
    lst.clear();
    WriteFileAtomically(FileName, bytes);
}

}  // namespace klv
