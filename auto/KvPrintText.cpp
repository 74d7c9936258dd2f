#include "auto/KvPrintText.h"

#include "model/KlvProcess.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace klv {

namespace {

struct TOemPage {
    int Ansi;
    const char* Oem;
};

// The OEM (console) code page that goes with each ANSI code page.
constexpr std::array<TOemPage, 8> kOemPages = {{
    {1250, "IBM852"},
    {1251, "IBM866"},
    {1252, "IBM437"},
    {1253, "IBM737"},
    {1254, "IBM857"},
    {1255, "IBM862"},
    {1256, "IBM720"},
    {1257, "IBM775"},
}};

QString DecodeOem(const QByteArray& bytes) {
    const auto page = std::find_if(kOemPages.begin(), kOemPages.end(),
                                   [](const TOemPage& p) { return p.Ansi == AnsiCodePage(); });
    QStringDecoder decoder(page == kOemPages.end() ? "IBM437" : page->Oem);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

}  // namespace

const QStringList& CodePageNames() {
    static const QStringList names = {QStringLiteral("cpANSI"), QStringLiteral("cpASCII")};
    return names;
}

TKvPrintText::TKvPrintText(TComponent* owner) : TKvAutoPrint(owner) {}

const TClassInfo& TKvPrintText::StaticClassInfo() {
    using T = TKvPrintText;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<T>(QStringLiteral("TKvPrintText"), &TKvAutoPrint::StaticClassInfo())
            .Enum("CodePage", "TCodePage", CodePageNames(), &T::CodePage, &T::SetCodePage).Default(TCodePage::cpANSI)
            .String("FileName", &T::FileName, &T::SetFileName)
            .Build();
    // clang-format on
    return info;
}

QStringList TKvPrintText::ReadLines() const {
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    const QString text = FCodePage == TCodePage::cpASCII ? DecodeOem(bytes) : FromAnsi(bytes);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the end of the last line
    return lines;
}

qsizetype TKvPrintText::StripStart(const QString& line, int bar, int printableWidth,
                                   const std::function<int(const QString&)>& width) {
    const long long target = static_cast<long long>(std::max(1, printableWidth)) * bar;
    if (target <= 0) return 0;
    // The width of a beginning grows with its length: the first length reaching the target is
    // found by halving, so a long line costs O(n log n) rather than a measure per character.
    qsizetype low = 1;
    qsizetype high = line.size();
    if (high == 0 || width(line) < target) return line.size();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (width(line.left(mid)) >= target)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void TKvPrintText::PrepareReport() {
    TKvAutoPrint::PrepareReport();
    if (FFileName.isEmpty()) {
        TOpenFileRequest request;
        request.Title = GetString(GetLanguageShift(), msg::SelectTextFile);
        request.Filter = GetString(GetLanguageShift(), msg::AllFilesFilter);
        request.DefaultExt = QStringLiteral("txt");
        QString chosen;
        if (!UiServices().OpenFile->Execute(request, chosen) || chosen.isEmpty())
            return;  // cancelled: no pages
        FFileName = chosen;
    }
    const QStringList lines = ReadLines();
    BeginDoc();
    NewPage(false);
    TCanvas* canvas = MFCanvas();
    auto width = [&canvas](const QString& text) { return canvas->TextWidth(text); };
    const unsigned flags = DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | (WordWrap() ? WordWrapFlag : 0u);
    for (int bar = 0;; ++bar) {
        canvas->SetFont(Font());
        bool pageHasLine = false;
        const int printable = PrintableWidth();
        bool furtherStrip = false;
        for (const QString& full : lines) {
            if (ProgressCanceled()) break;
            QString line = full;
            if (!WordWrap()) {
                line = full.mid(StripStart(full, bar, printable, width));
                // Another strip only while some line reaches beyond this one: the strips' starts
                // grow by the printable width (at least a pixel), so they come to an end.
                furtherStrip =
                    furtherStrip || width(full) > static_cast<long long>(printable) * (bar + 1);
            }
            if (line.isEmpty()) line = QStringLiteral(" ");
            const TPageInfo* page = CurrentPage();
            TRect rect{page->OffsetLeft, intCurHeight, page->PageWidth() - page->OffsetRight,
                       intMaxPageHeight};
            TRect measured = rect;
            const int height = KlvDrawText(*canvas, line, flags | DT_CALCRECT, measured);
            // A line that does not fit goes to a new page, unless it stands first on its page.
            if (intCurHeight + height > intMaxPageHeight && pageHasLine) {
                NewPage(false);
                canvas = MFCanvas();
                canvas->SetFont(Font());
                page = CurrentPage();
                rect = {page->OffsetLeft, intCurHeight, page->PageWidth() - page->OffsetRight,
                        intMaxPageHeight};
                pageHasLine = false;
            }
            intCurHeight += KlvDrawText(*canvas, line, flags, rect);
            pageHasLine = true;
        }
        if (!furtherStrip || ProgressCanceled()) break;
        NewPage(true);
        canvas = MFCanvas();
    }
    EndDoc();
    intCurPage = 0;
    intCurBar = 0;
}

}  // namespace klv
