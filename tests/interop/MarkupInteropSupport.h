#pragma once
// The page the markup filters' interop tests export (HTML, XML, RTF), and running the external
// readers on what they wrote.

#include "export/Export.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace klv::test {

// A4 at 96 dpi.
constexpr int kMarkupPageWidth = 794;
constexpr int kMarkupPageHeight = 1123;

// Six texts in a 3 x 2 grid, the first four each in its own colour, the last two with
// characters every markup format must escape; under them a cyan 40 x 40 picture in column 1.
inline TMetafile MarkupPage() {
    TMetafile page;
    page.SetWidth(kMarkupPageWidth);
    page.SetHeight(kMarkupPageHeight);
    TMetafileCanvas c(page, nullptr, QStringLiteral("Kalvento"),
                      QStringLiteral("markup interop page"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-24);
    c.Font().SetStyle({TFontStyle::fsBold});
    const struct {
        int x, y;
        TColor color;
        const char* text;  // UTF-8
    } texts[] = {
        {20, 20, clRed, "North"},
        {250, 20, clLime, "Sales 1,200"},
        {20, 60, clBlue, "South"},
        {250, 60, clFuchsia, "Sales 900"},
        {20, 100, clBlack, "A & B <c>"},
        {250, 100, clBlack,
         "5\xc2\xb0"
         "C \xc2\xb1 1 \xc2\xa9"},
    };
    for (const auto& t : texts) {
        c.Font().SetColor(t.color);
        c.TextOut(t.x, t.y, QString::fromUtf8(t.text));
    }
    TBitmap picture(40, 40);
    picture.Canvas().Brush().SetColor(clAqua);
    picture.Canvas().FillRect({0, 0, 40, 40});
    c.CopyRect({20, 150, 60, 190}, picture, {0, 0, 40, 40});
    return page;
}

// The texts of the page's grid, row by row.
inline QList<QStringList> MarkupPageTexts() {
    return {{QStringLiteral("North"), QStringLiteral("Sales 1,200")},
            {QStringLiteral("South"), QStringLiteral("Sales 900")},
            {QStringLiteral("A & B <c>"), QString::fromUtf8("5\xc2\xb0"
                                                            "C \xc2\xb1 1 \xc2\xa9")}};
}

// Exports the page with `filter` into `fileName`.
inline void ExportMarkupPage(TKlvExport& filter, const QString& fileName) {
    const TMetafile page = MarkupPage();
    filter.SaveMetafileToFile(&page, fileName);
}

struct TToolRun {
    int ExitCode = -1;
    QString Output;  // stdout
    QString Errors;  // stderr
};

// Runs `program` (a path) and waits up to `seconds`.
inline TToolRun RunTool(const QString& program, const QStringList& arguments, int seconds = 120) {
    QProcess process;
    process.start(program, arguments);
    TToolRun run;
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        run.Errors = QStringLiteral("timed out");
        return run;
    }
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The Debian python3 when it has `module`, else the first python3 on the path that has it.
inline std::optional<QString> PythonWith(const QString& module) {
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty()) candidates.append(onPath);
    for (const QString& python : candidates)
        if (QFileInfo(python).isExecutable() &&
            RunTool(python, {QStringLiteral("-c"), QStringLiteral("import ") + module}).ExitCode ==
                0)
            return python;
    return std::nullopt;
}

// LibreOffice converting `file` to `format` into `outDir`, with a profile of its own in
// `profileDir` (so that parallel tests and a running office do not meet). The converted file.
inline QString SofficeConvert(const QString& soffice, const QString& file, const QString& format,
                              const QString& outDir, const QString& profileDir) {
    const TToolRun run = RunTool(
        soffice,
        {QStringLiteral("--headless"),
         QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileDir).toString(),
         QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir, file});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    return QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + format);
}

}  // namespace klv::test
