// CSV text into the CSV dataset: split, typed, opened and every field read. Any input either
// opens or raises EDatabaseError; nothing else may happen.

#include "platform/data/CSVDataSet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    klv::TCSVDataSet ds;
    // The first byte picks the delimiter and header mode, so both paths are explored.
    static constexpr char Delimiters[] = {',', ';', '\t', '|'};
    if (size > 0) {
        ds.SetDelimiter(Delimiters[data[0] % 4]);
        ds.SetHasHeader((data[0] & 4) == 0);
        ++data;
        --size;
    }
    ds.SetContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                  QStringLiteral("fuzz.csv"));
    try {
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            for (int i = 0; i < ds.FieldCount(); ++i) {
                const klv::TField& field = *ds.Fields()[i];
                (void)field.DisplayText();
                (void)field.Value();
                (void)field.AsBytes();
            }
        ds.Last();
        ds.Prior();
    } catch (const klv::EDatabaseError&) {}
    return 0;
}
