#pragma once
// TKvPrintText: prints a text file line by line, with the header and footer lines of every
// automatic report. Without WordWrap a line wider than the page continues on further bars,
// each repeating the whole file and showing the next page-wide part of every line. The header
// and footer lines print per page only.

#include "auto/KvAutoPrint.h"

#include <functional>

namespace klv {

enum class TCodePage { cpANSI, cpASCII };
const QStringList& CodePageNames();

class TKvPrintText : public TKvAutoPrint {
public:
    explicit TKvPrintText(TComponent* owner = nullptr);
    // Published: CodePage (cpANSI), FileName.
    KLV_CLASSINFO()

    // cpANSI reads the file in the ANSI code page, cpASCII in the OEM code page that goes with it.
    TCodePage CodePage() const { return FCodePage; }
    void SetCodePage(TCodePage value) { FCodePage = value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }

    // Without a FileName the open-file service asks for one ("Select a text file", default
    // extension txt, the file must exist) and FileName keeps it; cancelled (as always headless)
    // there are no pages. A file that cannot be read raises EFOpenError naming it, before any page.
    void PrepareReport() override;

    // Where each line's part on bar `bar` starts: the first character at which the width of the
    // line's beginning reaches printableWidth x bar (0 on bar 0). `width` measures a text.
    static qsizetype StripStart(const QString& line, int bar, int printableWidth,
                                const std::function<int(const QString&)>& width);

private:
    QStringList ReadLines() const;

    TCodePage FCodePage = TCodePage::cpANSI;
    QString FFileName;
};

}  // namespace klv
