/*
 * Saves reports to bytes or files, loads them again and compares the result, mostly byte for byte,
 * so a change in the writer or the reader shows up at once. Besides the round trip it covers a
 * stored fixture, the file layout, binding of datasets by name, omission of default values,
 * rejection of damaged input and the handling of file names. Loading depends on two things set up
 * beforehand: the current printer, which the fixture replaces, and the data manager, which a
 * report needs before it loads.
 */
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "model/KvRichText.h"
#include "model/ReportFile.h"
#include "platform/core/FileIO.h"
#include "platform/core/ResourceHeader.h"
#include "platform/core/StreamWriter.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/print/Printer.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

// Loading reads the page settings back from the printer; without printers the stored values
// stay, which keeps the round trips exact.
class KlvFile : public ::testing::Test {
protected:
    // Classes are registered first because loading creates controls by the class name found in the
    // stream.
    void SetUp() override {
        test::RegisterReportClasses();
        // An empty device list gives a printer object without devices. ReplacePrinter returns the
        // previous one, which is kept here for TearDown.
        FSaved = ReplacePrinter(
            std::make_unique<TPrinter>(std::vector<std::unique_ptr<TPrinterDevice>>{}, 0));
    }
    void TearDown() override { ReplacePrinter(std::move(FSaved)); }

    std::unique_ptr<TPrinter> FSaved;
};

TEST_F(KlvFile, RoundTripKeepsEveryControlClassCollectionAndNestedObject) {
    TKalvento original;
    test::FillEveryControlReport(original);
    const QByteArray saved = original.SaveReportToBytes();
    // These names stand for picture data, collections, nested objects and plain properties.
    // Finding them in the bytes shows that the round trip below does not pass merely because
    // something was left out on both sides.
    for (const char* name :
         {"PictureData", "RichText", "HighLights", "Comments.Strings", "Calculation.CalcType",
          "KvPrintWhen.ShowIf", "Variables", "Parameters", "LineStyle"})
        EXPECT_TRUE(saved.contains(name)) << name;

    TKalvento loaded;
    loaded.LoadReportFromBytes(saved);
    // Comparing the second save with the first covers every stored property at once; the checks
    // that follow catch a value that the reader and the writer would lose or alter in the same
    // way.
    EXPECT_EQ(loaded.SaveReportToBytes(), saved);

    ASSERT_EQ(loaded.BandCount(), original.BandCount());
    for (int i = 0; i < loaded.BandCount(); ++i) {
        EXPECT_EQ(loaded.GetBand(i)->BandType(), original.GetBand(i)->BandType()) << i;
        EXPECT_EQ(loaded.GetBand(i)->DisplayName(), original.GetBand(i)->DisplayName()) << i;
    }
    EXPECT_EQ(loaded.BarNumber(), 2);
    EXPECT_EQ(loaded.ColumnNumber(), 3);
    EXPECT_EQ(loaded.Variables().Count(), 1);
    EXPECT_EQ(loaded.Parameters().ParamByName("Year")->DisplayLabel(), "Year of sales");
    EXPECT_EQ(loaded.KvProperty().Title(), "Sales");

    TKlvBand* detail = loaded.GetBand(loaded.GetIndexBand(TBandType::btDetail));
    EXPECT_EQ(detail->Height(), 60);
    QStringList classes;
    // Each loaded control must point to its new band and its new report, not to those it was saved
    // from.
    for (TKlvControl* c : detail->Objects()) {
        classes << c->ClassName();
        EXPECT_EQ(c->ParentBand(), detail);
        EXPECT_EQ(c->Kalvento(), &loaded);
    }
    // The order matters as well as the set: the static_casts below rely on each index holding the
    // class listed here.
    EXPECT_EQ(classes, (QStringList{"TKlvLabel", "TKlvExpression", "TKlvSysData", "TKlvImage",
                                    "TKlvLine", "TKlvRectangle", "TKlvEllipse", "TKvRichText"}));
    auto label = static_cast<TKlvLabel*>(detail->Object(0));
    EXPECT_EQ(label->Angle(), 90);
    EXPECT_EQ(label->Comments().Count(), 2);
    EXPECT_EQ(label->HighLights().Items(0)->Color(), clRed);
    EXPECT_FALSE(label->KvPrintWhen().RepeatedValues());
    EXPECT_TRUE(label->Font().Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(static_cast<TKlvExpression*>(detail->Object(1))->Calculation().CalcType(),
              TCalcType::ctSum);
    auto sys = static_cast<TKlvSysData*>(detail->Object(2));
    EXPECT_EQ(sys->SysData(), TKlvSysDataType::sdPageNo);
    // The display name is not set by this test; it has to agree with the loaded SysData value.
    EXPECT_EQ(sys->DisplayName(), "PageNo");
    EXPECT_EQ(static_cast<TKlvImage*>(detail->Object(3))->Picture().Height(), 3);
    EXPECT_EQ(static_cast<TKlvLine*>(detail->Object(4))->LineStyle(), TLineStyle::lsDouble);
    EXPECT_EQ(static_cast<TKvRichText*>(detail->Object(7))->RichText(), "{\\rtf1 Hello}");
    // The flag must be down again once loading ends, as it must after a failed load.
    EXPECT_FALSE(loaded.InternalLoading);
}

// The fixture was written from FillEveryControlReport: the writer's output must not drift, and
// files written before keep loading.
TEST_F(KlvFile, StoredFixtureLoadsAndIsWrittenAgainByteForByte) {
    // Read as raw bytes, because the comparisons below allow no difference, not even in line ends
    // or order of properties.
    const QByteArray fixture =
        ReadWholeFile(QStringLiteral(KLV_TEST_DATA "/model/every_control.klv"));
    TKalvento loaded;
    loaded.LoadReportFromBytes(fixture);
    EXPECT_EQ(loaded.GetBand(loaded.GetIndexBand(TBandType::btDetail))->ObjectCount(), 8);
    // Load and save again: a failure here points to the reader or the writer.
    EXPECT_EQ(loaded.SaveReportToBytes(), fixture);
    TKalvento fresh;
    test::FillEveryControlReport(fresh);
    // Build and save without loading: this also fails when FillEveryControlReport changes, so the
    // fixture and that function have to change together.
    EXPECT_EQ(fresh.SaveReportToBytes(), fixture);
}

TEST_F(KlvFile, FileIsTheBannerThenTheReportResource) {
    TKalvento report;
    const QByteArray bytes = report.SaveReportToBytes();
    // One cursor reads all three parts in turn, each read starting where the one before it
    // stopped. An extra or missing byte in the banner or the header therefore makes the later
    // checks fail.
    TByteCursor cursor(bytes);
    EXPECT_EQ(ReadTextField(cursor, "banner"), ReportBanner());
    EXPECT_EQ(ReadResourceHeader(cursor).Name, "TKALVENTO");
    // TPF0 is the signature that opens a binary Delphi component stream.
    EXPECT_EQ(cursor.ReadBytes(4).toByteArray(), "TPF0");
}

TEST_F(KlvFile, LoadingReplacesTheBandsOfTheReport) {
    TKalvento source;
    // A new report already has bands, so they are removed to leave exactly the two added next.
    source.DeleteAllBands();
    source.AddBand(TBandType::btReportTitle, true);
    source.AddBand(TBandType::btReportSummary, true);
    // This name goes into the stream, so the empty name checked after loading shows that the
    // reader drops it.
    source.GetBand(0)->SetName("TitleBand");
    TKalvento target;
    target.SetName("Target");
    // The target gets a further band, and a control inside a band, so that loading has nested
    // content to free and not just empty bands.
    target.AddBand(TBandType::btColumnHeader, true);
    target.GetBand(0)->AddElement(TKlvLabel::StaticClassInfo());
    target.LoadReportFromBytes(source.SaveReportToBytes());
    ASSERT_EQ(target.BandCount(), 2);
    EXPECT_EQ(target.GetBand(0)->BandType(), TBandType::btReportTitle);
    EXPECT_EQ(target.GetBand(1)->BandType(), TBandType::btReportSummary);
    // Bands are components of the report, so a band that was only taken out of the list and not
    // freed would still be counted here.
    EXPECT_EQ(target.ComponentCount(), 2) << "the replaced bands are freed";
    EXPECT_EQ(target.GetBand(0)->Name(), "") << "stored component names are not applied";
    EXPECT_EQ(target.Name(), "Target");
}

TEST_F(KlvFile, DatasetReferencesBindThroughTheDataManagerSetBeforeLoading) {
    TComponent form;
    form.SetName("OrderForm");
    auto* lines = new TMemoryDataSet(&form);
    lines->SetName("Lines");
    TKalvento source(&form);
    TKlvBand* sub = source.GetBand(source.AddBand(TBandType::btSubDetail, true));
    // The dataset is written by name, with its owner's name in front, and not by its contents.
    sub->SetDataset(lines);
    const QByteArray bytes = source.SaveReportToBytes();
    // Finds the first sub-detail band, or null when there is none. The cast in the last return
    // gives both returns the same type, which the deduced return type of a lambda requires.
    const auto subDetail = [](const TKalvento& report) {
        for (int i = 0; i < report.BandCount(); ++i)
            if (report.GetBand(i)->BandType() == TBandType::btSubDetail) return report.GetBand(i);
        return static_cast<TKlvBand*>(nullptr);
    };

    TKalvento withoutManager;
    // An unresolved reference does not make the load fail, even though the form and its dataset
    // still exist at this point.
    withoutManager.LoadReportFromBytes(bytes);
    ASSERT_NE(subDetail(withoutManager), nullptr);
    EXPECT_EQ(subDetail(withoutManager)->OwnDataset(), nullptr) << "nothing to bind to: left unset";

    // The stored name is "OrderForm.Lines"; the manager knows the dataset by its caption only.
    TMemoryDataSet bound;
    TKlvDataManager manager;
    TKlvDataset* entry = manager.Datasets().Add();
    entry->SetDataset(&bound);
    entry->SetCaption("Lines");
    TKalvento target;
    // Set before the load, since references are resolved while the stream is read.
    target.SetDataManager(&manager);
    target.LoadReportFromBytes(bytes);
    // The part of \"OrderForm.Lines\" after the dot matches the caption \"Lines\", so the band
    // gets bound and not the form's own dataset of that name.
    EXPECT_EQ(subDetail(target)->OwnDataset(), &bound);
    EXPECT_EQ(target.DataManager(), &manager);
    target.SetDataManager(nullptr);
}

// Lists the names of the properties the writer would store for an object, without producing a
// stream. The root is the report that the object belongs to.
QStringList StoredNames(const TPersistent& object, const TComponent& root) {
    QStringList names;
    for (const TStreamProperty& p : TWriter::StoredProperties(object, &root)) names << p.Name;
    return names;
}

TEST_F(KlvFile, DefaultsAreNotWritten) {
    TKalvento report;
    TKlvBand* detail = report.GetBand(1);
    std::vector<TKlvControl*> controls;
    // The order of this list fixes the indexes used further down: 0 is the label, 3 the image, 4
    // the line and 7 the rich text.
    for (const TClassInfo* info :
         {&TKlvLabel::StaticClassInfo(), &TKlvExpression::StaticClassInfo(),
          &TKlvSysData::StaticClassInfo(), &TKlvImage::StaticClassInfo(),
          &TKlvLine::StaticClassInfo(), &TKlvRectangle::StaticClassInfo(),
          &TKlvEllipse::StaticClassInfo(), &TKvRichText::StaticClassInfo()})
        controls.push_back(detail->Object(detail->AddElement(*info)));
    // One list serves all eight classes. A name that a class does not have passes trivially, so a
    // new property needs adding here only once.
    const QStringList neverAtDefault = {"Left",
                                        "Top",
                                        "Width",
                                        "Height",
                                        "Visible",
                                        "Alignment",
                                        "Transparent",
                                        "BrushStyle",
                                        "ObjectPosition",
                                        "BackColor",
                                        "Angle",
                                        "WordWrap",
                                        "LineStyle",
                                        "LineType",
                                        "RectangleType",
                                        "EllipseType",
                                        "ImageKind",
                                        "SysData",
                                        "KvPrintWhen.RepeatedValues",
                                        "Calculation.Calculate",
                                        "Frame.Width",
                                        "Frame.BackColor"};
    for (TKlvControl* c : controls) {
        const QStringList names = StoredNames(*c, report);
        for (const QString& name : neverAtDefault)
            EXPECT_FALSE(names.contains(name))
                << c->ClassName().toStdString() << " " << name.toStdString();
    }
    // "Always stored" properties are written at their defaults too.
    EXPECT_TRUE(StoredNames(*controls[4], report).contains("Stretch"));
    EXPECT_TRUE(StoredNames(*controls[3], report).contains("AspectRatio"));
    EXPECT_TRUE(StoredNames(*controls[7], report).contains("Stretch"));
    // The same property name follows another rule in the label, where the default is left out.
    EXPECT_FALSE(StoredNames(*controls[0], report).contains("Stretch"));

    const QStringList bandNames = StoredNames(*detail, report);
    EXPECT_FALSE(bandNames.contains("Height"));
    EXPECT_FALSE(bandNames.contains("NewPage"));
    // LinkedBand and BandType are written even for a band that nothing has changed.
    EXPECT_TRUE(bandNames.contains("LinkedBand"));
    EXPECT_TRUE(bandNames.contains("BandType"));

    // The report is both the object and the root here.
    const QStringList reportNames = StoredNames(report, report);
    for (const char* name : {"BarNumber", "ColumnNumber", "ColumnSpace", "PageNoStartAt",
                             "PageNoCountBy", "FileName", "AnimatedStatus", "Options", "TwoPass"})
        EXPECT_FALSE(reportNames.contains(name)) << name;
}

TEST_F(KlvFile, MalformedFilesAreRejectedAndLeaveTheReportUnchanged) {
    TKalvento source;
    test::FillEveryControlReport(source);
    const QByteArray good = source.SaveReportToBytes();
    QByteArray unknownClass = good;
    // The new name has the same length, so every length and offset in the stream stays valid and
    // only the class lookup can fail.
    unknownClass.replace("TKlvEllipse", "TKlvEllipsX");
    QByteArray hugeBanner = good;
    // The banner starts with a four-byte little-endian length. Byte 3 is its highest, so 0x7f
    // there states more than two billion bytes.
    hugeBanner[3] = char(0x7f);
    // clang-format off
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"banner cut short", good.left(10)},
        {"banner longer than the file", hugeBanner},
        {"resource header cut", good.left(good.indexOf("TKALVENTO") + 4)},
        {"stream cut in the middle", good.left(good.size() / 2)},
        {"last byte missing", good.left(good.size() - 1)},
        {"unregistered control class", unknownClass},
        {"bytes after the report", good + QByteArray("xyz")},
        {"group header of height -128", ReadWholeFile(QStringLiteral(KLV_TEST_DATA "/model/fuzz/klv-negative-band-height.klv"))},
        {"picture stating 10944516 x 3 pixels", ReadWholeFile(QStringLiteral(KLV_TEST_DATA "/model/fuzz/klv-image-bmp-bomb.klv"))},
    };
    // clang-format on
    for (const auto& [why, bytes] : cases) {
        // Each case gets a new report, so damage done by one input cannot hide or cause a failure
        // in the next.
        TKalvento target;
        // The added label marks the old content: a load that cleared the bands before it failed
        // would lose it.
        target.GetBand(1)->AddElement(TKlvLabel::StaticClassInfo());
        try {
            target.LoadReportFromBytes(bytes, "broken.klv");
            ADD_FAILURE() << why << ": no error";
        } catch (const EFilerError& e) {
            EXPECT_FALSE(e.Message().isEmpty()) << why;
        }
        // Three is the number of bands a new report starts with.
        EXPECT_EQ(target.BandCount(), 3) << why;
        EXPECT_EQ(target.GetBand(1)->ObjectCount(), 1) << why;
        EXPECT_FALSE(target.InternalLoading) << why;
    }
}

TEST_F(KlvFile, SaveReportReplacesTheFileAndAFailedSaveKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sales.klv");
    TKalvento report;
    test::FillEveryControlReport(report);
    report.SaveReport(path);
    EXPECT_EQ(report.FileName(), path);
    // FileName is itself stored in the report, so the bytes agree only if SaveReport sets it
    // before writing.
    EXPECT_EQ(ReadWholeFile(path), report.SaveReportToBytes());

    const QString copy = dir.filePath("copy.klv");
    // The copy still holds the path of sales.klv inside, which differs from the name it is loaded
    // under.
    QFile::copy(path, copy);
    TKalvento loaded;
    loaded.LoadReport(copy);
    EXPECT_EQ(loaded.BandCount(), report.BandCount());
    EXPECT_EQ(loaded.FileName(), copy) << "the file's own name, not the one stored in it";
    QFile::remove(copy);
    // With the copy removed, anything beyond sales.klv would be left over from saving.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sales.klv"})
        << "no temporary file left";

    // Saving into a missing directory and loading a missing file raise different errors, so a
    // caller can tell them apart.
    EXPECT_THROW(report.SaveReport(dir.filePath("missing/sales.klv")), EFCreateError);
    EXPECT_THROW(loaded.LoadReport(dir.filePath("missing.klv")), EFOpenError);
}

TEST_F(KlvFile, LoadingWithAPrinterReadsTheSettingsBackFromIt) {
    // The fixture's printer without devices is kept in none and put back at the end, so that
    // TearDown finds the state SetUp left.
    auto none =
        ReplacePrinter(std::make_unique<TPrinter>());  // the default list: the virtual printer
    TKalvento source;
    // An odd width that the virtual printer does not report, so keeping it and replacing it can be
    // told apart.
    source.PrinterSetting().SetPaperSizeWidth(12345);
    const QByteArray bytes = source.SaveReportToBytes();
    TKalvento target;
    target.LoadReportFromBytes(bytes);
    EXPECT_NE(target.PrinterSetting().PaperSizeWidth(), 12345)
        << "the printer's extent replaces the stored one";
    EXPECT_GT(target.PrinterSetting().PageWidthPixels(), 0);
    ReplacePrinter(std::move(none));
}

// The counterpart of the test above: the same stored width survives when there is no device to
// read from.
TEST_F(KlvFile, LoadingWithoutPrintersKeepsTheStoredPageSettings) {
    TKalvento source;
    source.PrinterSetting().SetPaperSizeWidth(12345);
    TKalvento target;
    target.LoadReportFromBytes(source.SaveReportToBytes());
    EXPECT_EQ(target.PrinterSetting().PaperSizeWidth(), 12345);
}

}  // namespace
}  // namespace klv
