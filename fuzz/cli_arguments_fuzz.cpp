// The command line's own readers of outside text: the arguments, the --data sources, the --pages
// lists (typed by users or written by scripts) and the dataset-name scan of expressions (from
// report files). Each must return or raise EUsageError, never crash.
// Input: lines; the arguments are the lines, each also tried as a source, a page list and an
// expression.

#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/DataSource.h"
#include "apps/kalvento/PageList.h"
#include "apps/kalvento/ReportInfo.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

template <typename F>
void Guarded(F f) {
    try {
        f();
    } catch (const klv::cli::EUsageError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(QLatin1Char('\n'));
    Guarded([&] { klv::cli::ParseCommandLine(lines); });
    for (const QString& line : lines) {
        Guarded([&] { klv::cli::ParseDataSource(line); });
        Guarded([&] { klv::cli::ParsePageList(line, {1, 2, 3, 50, 2000000000}); });
        klv::cli::DatasetNamesIn(line);
    }
    return 0;
}
