// The peer report at 2,000 rows, rendered as the command line renders it (CSV dataset listed in a
// data manager, two passes), written as PDF, text and prepared report and compared byte for byte
// with the goldens, the PDF's creation date aside. KLV_UPDATE_GOLDENS=1 writes the goldens anew,
// for a change that means to alter the output.

#include "bench/peer/PeerReport.h"
#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/PreparedReport.h"
#include "platform/data/CSVDataSet.h"
#include "tests/support/GuiTestEnvironment.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The creation date is the one byte run that differs between two renders.
QByteArray WithoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:\\d{14}\\)"));
    return QString::fromLatin1(pdf)
        .replace(date, QStringLiteral("/CreationDate (D:00000000000000)"))
        .toLatin1();
}

// Index of the first differing byte, for a message that points at the change.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

void ExpectGolden(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(KLV_TEST_DATA "/peer/") + name;
    if (qEnvironmentVariableIntValue("KLV_UPDATE_GOLDENS") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(actual);
        return;
    }
    const QByteArray golden = ReadAll(path);
    EXPECT_EQ(actual.size(), golden.size()) << name.toStdString();
    EXPECT_TRUE(actual == golden) << name.toStdString() << " differs from byte "
                                  << FirstDifference(actual, golden);
}

struct TRendered {
    QByteArray Pdf, Text, Prepared, PreparedFile;
};

// The peer report over 2,000 rows, its page store kept within `budget` bytes in memory.
TRendered Render(int64_t budget) {
    RegisterReportModelClasses();
    RegisterKlvExports();
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile csv(csvPath);
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        peer::WritePeerData(csv, 2000);
    }
    TComponent holder;
    auto* rows = new TCSVDataSet(&holder);
    rows->SetFileName(csvPath);
    rows->Open();
    auto* manager = new TKlvDataManager(&holder);
    TKlvDataset* item = manager->Datasets().Add();
    item->SetDataset(rows);
    item->SetCaption(QString::fromLatin1(peer::kDatasetName));
    auto* report = new TKalvento(&holder);
    report->SetDataManager(manager);
    peer::BuildPeerReport(*report);
    report->SetDataSet(rows);
    report->SetPageStoreBudget(budget);
    report->Prepare();
    EXPECT_GT(report->PageCount(), 1);

    QStringList pages;
    for (int page = 1; page <= report->NumPages(); ++page) pages << QString::number(page);
    const QString pdf = dir.filePath(QStringLiteral("peer.pdf"));
    const QString txt = dir.filePath(QStringLiteral("peer.txt"));
    ExportTo(*report, pdf, false, pages, FindExportClass(QStringLiteral("TKlvExportToPDF")));
    ExportTo(*report, txt, false, pages, FindExportClass(QStringLiteral("TKlvExportToText")));
    const QString qdx = dir.filePath(QStringLiteral("peer.qdx"));
    SavePreparedReport(*report, qdx);
    return {WithoutCreationDate(ReadAll(pdf)), ReadAll(txt), SavePreparedReportToBytes(*report),
            ReadAll(qdx)};
}

TEST(PeerReportOutput, TwoThousandRowsKeepTheirPdfTextAndPreparedBytes) {
    const TRendered rendered = Render(TPageSpill::kDefaultBudget);
    ExpectGolden(QStringLiteral("peer2000.pdf"), rendered.Pdf);
    ExpectGolden(QStringLiteral("peer2000.txt"), rendered.Text);
    ExpectGolden(QStringLiteral("peer2000.qdx"), rendered.Prepared);
    ExpectGolden(QStringLiteral("peer2000.qdx"), rendered.PreparedFile);
}

TEST(PeerReportOutput, PagesMovedOutOfMemoryGiveTheSameBytes) {
    const TRendered rendered = Render(0);  // only the few most recent drawings stay in memory
    ExpectGolden(QStringLiteral("peer2000.pdf"), rendered.Pdf);
    ExpectGolden(QStringLiteral("peer2000.txt"), rendered.Text);
    ExpectGolden(QStringLiteral("peer2000.qdx"), rendered.Prepared);
    ExpectGolden(QStringLiteral("peer2000.qdx"), rendered.PreparedFile);
}

}  // namespace
}  // namespace klv
