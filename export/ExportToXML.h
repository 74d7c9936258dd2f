#pragma once
// TKlvExportToXML: writes the row and column grid of the recorded pages (ExportToSpreadsheet.h)
// as XML: one RECORD element per grid row holding one ROW element, each non-empty cell an
// attribute Column1, Column2, ... (numbered from 1; empty cells leave gaps). 8-bit text in the
// ANSI code page, which the declaration names.
//
// Cell texts use only references every XML reader knows (ReplaceSystemChars); characters that
// XML does not allow (control characters other than tab, line feed and carriage return) are
// dropped; a value is cut to 255 characters without cutting a reference.

#include "export/ExportToSpreadsheet.h"

namespace klv {

class TKlvExportToXML : public TKlvExportToSpreadsheet {
public:
    explicit TKlvExportToXML(TComponent* owner = nullptr);
    ~TKlvExportToXML() override;
    KLV_CLASSINFO()

    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteRowStart() override;
    void WriteRowEnd() override;
    // Nothing for an empty Value; otherwise the attribute Column<col + 1>, Value escaped.
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;

protected:
    // The markup has no row or column count to fit: grids of any size are written.
    bool HasSixteenBitDimensions() const override { return false; }
};

// The text without the characters XML 1.0 does not allow: the control characters below 32
// other than tab, line feed and carriage return.
QString WithoutXmlIllegalChars(const QString& text);

}  // namespace klv
