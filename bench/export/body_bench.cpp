// The last step of a long PDF export: a body past the memory limit, in the scratch file, copied
// into the destination and committed, as SaveToFile does. Reported as bytes per second of the
// whole body (writing it, copying it, committing the file).

#include "export/PdfBodyBuffer.h"
#include "platform/core/FileIO.h"

#include <benchmark/benchmark.h>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

using namespace klv;

void BM_PdfBodyIntoFile(benchmark::State& state) {
    const qint64 bytes = state.range(0) << 20;
    const QByteArray piece(qsizetype(1) << 16, 'x');  // the object writer's chunk
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        TPdfBodyBuffer body;
        for (qint64 written = 0; written < bytes; written += piece.size()) body.write(piece);
        QSaveFile file(fileName);
        OpenSaveFile(file);
        body.CopyTo(file);
        CommitSaveFile(file);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PdfBodyIntoFile)->Arg(64)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
