// peer-tool: writes the inputs of the peer comparison.
//   peer-tool data ROWS OUT.csv   the order lines (the same bytes for the same ROWS)
//   peer-tool report OUT.klv      the report definition, rendered with
//                                 kalvento render OUT.klv --data Rows=csv:OUT.csv -o OUT.pdf
//   peer-tool plain DATA.csv      the floor: the CSV read and split in plain C++
//   peer-tool plain-typed DATA.csv  the same with every typed field converted to its value
//   peer-tool dataset DATA.csv    the same CSV read through the CSV dataset
//   peer-tool qpdf DATA.csv OUT.pdf  the floor: the same texts drawn through QPdfWriter

#include "bench/peer/PeerReport.h"
#include "bench/peer/RawFloors.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool data = argc == 4 && std::strcmp(argv[1], "data") == 0;
    const bool report = argc == 3 && std::strcmp(argv[1], "report") == 0;
    const bool plain = argc == 3 && std::strcmp(argv[1], "plain") == 0;
    const bool typed = argc == 3 && std::strcmp(argv[1], "plain-typed") == 0;
    const bool dataset = argc == 3 && std::strcmp(argv[1], "dataset") == 0;
    const bool qpdf = argc == 4 && std::strcmp(argv[1], "qpdf") == 0;
    if (!data && !report && !plain && !typed && !dataset && !qpdf) {
        std::fprintf(stderr,
                     "usage: peer-tool data ROWS OUT.csv | report OUT.klv | plain DATA.csv | "
                     "plain-typed DATA.csv | dataset DATA.csv | qpdf DATA.csv OUT.pdf\n");
        return 2;
    }
    try {
        if (data) {
            QFile out(QString::fromLocal8Bit(argv[3]));
            if (!out.open(QIODevice::WriteOnly))
                throw klv::Exception(QStringLiteral("cannot write ") + out.fileName());
            klv::peer::WritePeerData(out, std::strtoll(argv[2], nullptr, 10));
            return 0;
        }
        if (plain) {
            std::printf("%lld\n", static_cast<long long>(
                                      klv::peer::ReadPlain(QString::fromLocal8Bit(argv[2]))));
            return 0;
        }
        if (typed) {
            std::printf("%lld\n", static_cast<long long>(
                                      klv::peer::ReadPlainTyped(QString::fromLocal8Bit(argv[2]))));
            return 0;
        }
        if (dataset) {
            std::printf("%lld\n", static_cast<long long>(
                                      klv::peer::ReadWithDataSet(QString::fromLocal8Bit(argv[2]))));
            return 0;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QGuiApplication app(qtArgc, argv);
        if (qpdf) {
            klv::peer::DrawWithQPdfWriter(QString::fromLocal8Bit(argv[2]),
                                          QString::fromLocal8Bit(argv[3]));
            return 0;
        }
        klv::RegisterReportModelClasses();
        klv::TKalvento definition;
        klv::peer::BuildPeerReport(definition);
        definition.SaveReport(QString::fromLocal8Bit(argv[2]));
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "peer-tool: %s\n", e.what());
        return 1;
    }
    return 0;
}
