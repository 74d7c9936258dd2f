#pragma once
// The demo database: the schema of examples/demo/schema.sql filled with made-up data of a small
// wholesale business (categories, products, customers, orders, order lines).
//
// The data depend only on the options: the same seed and size give the same database on every
// machine (the generator uses its own random sequence, not the standard library's
// distributions, whose results differ between implementations).

#include <QString>
#include <cstdint>

namespace klv::demo {

struct TDemoOptions {
    int64_t Lines = 5000;  // order lines; orders, customers scale with them
    uint64_t Seed = 1993;
};

// Writes the database to `path` through a temporary file renamed into place, so a failed run
// leaves an existing file untouched. EFCreateError when the file cannot be written.
void BuildDemoDatabase(const QString& path, const TDemoOptions& options = {});

}  // namespace klv::demo
