// kalvento-make-demo-db: builds the demo SQLite database.
//   kalvento-make-demo-db [--lines N] [--seed S] OUTPUT.db

#include "examples/DemoDatabase.h"
#include "platform/core/Exception.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kalvento-make-demo-db [--lines N] [--seed S] OUTPUT.db\n");
    return 2;
}

// Accepts the text only when strtoll used all of it and the result is not negative: "12x" stops at
// the x, an empty text leaves `end` at the start, and "-5" fails the last test. `value` is
// overwritten even when the result is false.
bool ParseCount(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    klv::demo::TDemoOptions options;
    QString output;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        // An option standing last has no value, so it fails this test and the next one and ends in
        // the usage branch through its leading dash. The `++i` below consumes the value, which
        // keeps it from being taken for the output name.
        if (std::strcmp(argv[i], "--lines") == 0 && hasValue) {
            if (!ParseCount(argv[++i], value)) return Usage();
            options.Lines = value;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            if (!ParseCount(argv[++i], value)) return Usage();
            options.Seed = static_cast<uint64_t>(value);
        } else if (argv[i][0] == '-' || !output.isEmpty()) {
            return Usage();
        } else {
            output = QString::fromLocal8Bit(argv[i]);
        }
    }
    // Reached with an empty name when only options, or none, were given.
    if (output.isEmpty()) return Usage();
    try {
        klv::demo::BuildDemoDatabase(output, options);
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-make-demo-db: %s\n", e.what());
        return 1;
    }
    std::printf("%s: %lld order lines\n", output.toLocal8Bit().constData(),
                static_cast<long long>(options.Lines));
    return 0;
}
