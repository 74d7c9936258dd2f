#pragma once
// Helpers of the export tests: enhanced metafiles assembled record by record (exact positions,
// and records a recorder would never write), pages in a page store, and reading files back.

#include "model/PageInfo.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/DibPacker.h"
#include "platform/gfx/EmfObjects.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/Metafile.h"
#include "tests/platform/gfx/EmfTestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// Readable test failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace klv::test {

struct TBox {
    int Left, Top, Right, Bottom;
};

// Records of a test page; Build() puts header and EOF around them.
class TEmfBuilder {
public:
    TEmfBuilder& Raw(const QByteArray& record) {
        FBody += record;
        ++FRecords;
        return *this;
    }
    TEmfRecordBuilder Record(TEmfRecordType type) const { return TEmfRecordBuilder(EmfType(type)); }

    // EXTTEXTOUTW whose bounds are `b` (inclusive, as stored).
    TEmfBuilder& TextW(TBox b, const QString& text, uint32_t options = 0) {
        return Raw(ExtText(TEmfRecordType::EMR_EXTTEXTOUTW, b,
                           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
                           text.size(), options));
    }
    // EXTTEXTOUTW whose grown bounds (as the filters see them) start at (x, y).
    TEmfBuilder& TextAt(int x, int y, const QString& text) {
        return TextW({x + 1, y + 1, x + 40, y + 14}, text);
    }
    // EXTTEXTOUTA with the text's bytes as given.
    TEmfBuilder& TextA(TBox b, const QByteArray& bytes) {
        return Raw(ExtText(TEmfRecordType::EMR_EXTTEXTOUTA, b, bytes, bytes.size(), 0));
    }
    // SMALLTEXTOUT at (x, y); `clip` written unless options hold ETO_NO_RECT (0x100); characters
    // as bytes with ETO_SMALL_CHARS (0x200), else UTF-16.
    TEmfBuilder& SmallText(int x, int y, const QString& text, uint32_t options,
                           TBox clip = {0, 0, 0, 0}) {
        TEmfRecordBuilder r = Record(TEmfRecordType::EMR_SMALLTEXTOUT);
        r.I32(x).I32(y).U32(static_cast<uint32_t>(text.size())).U32(options).U32(1).F32(0).F32(0);
        if ((options & 0x100) == 0) r.I32(clip.Left).I32(clip.Top).I32(clip.Right).I32(clip.Bottom);
        if ((options & 0x200) != 0)
            r.Bytes(text.toLatin1());
        else
            r.Utf16(text);
        return Raw(r.Take());
    }
    TEmfBuilder& U32(TEmfRecordType type, uint32_t value) {
        return Raw(Record(type).U32(value).Take());
    }
    TEmfBuilder& Point(TEmfRecordType type, int x, int y) {
        return Raw(Record(type).I32(x).I32(y).Take());
    }
    TEmfBuilder& Box(TEmfRecordType type, TBox b) {
        return Raw(Record(type).I32(b.Left).I32(b.Top).I32(b.Right).I32(b.Bottom).Take());
    }
    TEmfBuilder& Font(uint32_t index, const TLogFont& font) {
        Handles(index);
        TEmfRecordBuilder r = Record(TEmfRecordType::EMR_EXTCREATEFONTINDIRECTW);
        r.U32(index);
        WriteLogFont(r, font);
        return Raw(r.Take());
    }
    TEmfBuilder& Pen(uint32_t index) {
        Handles(index);
        TEmfRecordBuilder r = Record(TEmfRecordType::EMR_CREATEPEN);
        r.U32(index);
        WriteLogPen(r, TLogPen{});
        return Raw(r.Take());
    }
    // EMR_BITBLT of `image` (24 bits) into `dest`; without an image a pattern fill.
    TEmfBuilder& BitBlt(TBox dest, const QImage* image, uint32_t bkColor = 0) {
        const TDib dib = image ? PackDib(*image, 24) : TDib{};
        const int cx = dest.Right - dest.Left + 1;
        const int cy = dest.Bottom - dest.Top + 1;
        TEmfRecordBuilder r = Record(TEmfRecordType::EMR_BITBLT);
        r.I32(dest.Left).I32(dest.Top).I32(dest.Right).I32(dest.Bottom);
        r.I32(dest.Left).I32(dest.Top).I32(cx).I32(cy).U32(0x00CC0020).I32(0).I32(0);
        r.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);  // xformSrc
        r.U32(bkColor).U32(0);
        const uint32_t infoAt = dib.Info.isEmpty() ? 0 : 100;
        const uint32_t bitsAt = infoAt + static_cast<uint32_t>(dib.Info.size());
        r.U32(infoAt)
            .U32(static_cast<uint32_t>(dib.Info.size()))
            .U32(dib.Bits.isEmpty() ? 0 : bitsAt);
        r.U32(static_cast<uint32_t>(dib.Bits.size()));
        r.Bytes(dib.Info).Bytes(dib.Bits);
        return Raw(r.Take());
    }

    QByteArray Build(int width = 800, int height = 600) const {
        const auto frame = [](int pixels) {
            return (int64_t(pixels) * 2540 + 48) / 96;
        };  // 0.01 mm at 96 dpi
        const int64_t total = 108 + FBody.size() + 20;
        const QByteArray header = Le32({1,
                                        108,
                                        0,
                                        0,
                                        width - 1,
                                        height - 1,
                                        0,
                                        0,
                                        frame(width),
                                        frame(height),
                                        kEmfSignature,
                                        kEmfVersion,
                                        total,
                                        FRecords + 2,
                                        FHandles,
                                        0,
                                        0,
                                        0,
                                        960,
                                        960,
                                        254,
                                        254,
                                        0,
                                        0,
                                        0,
                                        254000,
                                        254000});
        return header + FBody + Le32({14, 20, 0, 0, 20});
    }
    TMetafile Metafile(int width = 800, int height = 600) const {
        TMetafile mf;
        mf.SetData(Build(width, height));
        return mf;
    }

private:
    static QByteArray ExtText(TEmfRecordType type, TBox b, const QByteArray& chars, qsizetype count,
                              uint32_t options) {
        TEmfRecordBuilder r(EmfType(type));
        r.I32(b.Left).I32(b.Top).I32(b.Right).I32(b.Bottom).U32(1).F32(0).F32(0);
        r.I32(b.Left).I32(b.Bottom).U32(static_cast<uint32_t>(count)).U32(76).U32(options);
        r.I32(0).I32(0).I32(0).I32(0).U32(0);  // rcl, offDx (no advances)
        r.Bytes(chars);
        return r.Take();
    }
    void Handles(uint32_t index) { FHandles = std::max(FHandles, static_cast<int64_t>(index) + 1); }

    QByteArray FBody;
    int64_t FRecords = 0;
    int64_t FHandles = 1;
};

// A stored page of the given size holding `mf`.
inline std::unique_ptr<TPageInfo> Page(int page, int bar, const TMetafile& mf, int width = 800,
                                       int height = 600) {
    auto info = std::make_unique<TPageInfo>();
    info->intNumPage = page;
    info->intNumBar = bar;
    info->SetPageWidth(width);
    info->SetPageHeight(height);
    info->Data().Assign(mf);
    return info;
}

// A component whose page store holds `pages` pages of 200 x 100 pixels in each of `bars` bars;
// page p of bar b is pageText("p<p>b<b>").
template <class PageText>
std::unique_ptr<TKvPrintBaseComponent> NumberedPagesReport(int pages, int bars, PageText pageText) {
    auto report = std::make_unique<TKvPrintBaseComponent>();
    report->SetAnimatedStatus(false);
    std::vector<std::unique_ptr<TPageInfo>> store;
    for (int b = 0; b < bars; ++b)
        for (int p = 0; p < pages; ++p)
            store.push_back(Page(p, b, pageText(QStringLiteral("p%1b%2").arg(p).arg(b)), 200, 100));
    report->SetPages(std::move(store));
    return report;
}

inline QByteArray ReadAll(const QString& fileName) {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes a fresh filter of class F writes for `page` alone.
template <class F>
QByteArray ExportedBytes(const TEmfBuilder& page) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("page.out"));
    F filter;
    const TMetafile mf = page.Metafile();
    filter.SaveMetafileToFile(&mf, name);
    return ReadAll(name);
}

}  // namespace klv::test
