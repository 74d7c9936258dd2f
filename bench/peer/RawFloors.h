#pragma once
// The floors the report engine is measured against: the same CSV read in plain C++, and the same
// texts drawn page by page through QPdfWriter without any layout of our own.

#include <QString>

#include <cstdint>

namespace klv::peer {

// Reads every line and splits it at the commas; returns the sum of the quantity column.
int64_t ReadPlain(const QString& csvPath);

// The same, each typed field also converted to its value as the dataset delivers it: the
// quantity an integer, price and discount doubles, the order date a day number. Returns the
// sum of the quantity column.
int64_t ReadPlainTyped(const QString& csvPath);

// The same through the CSV dataset: opened, walked to the end, the quantity read on each row.
int64_t ReadWithDataSet(const QString& csvPath);

// Draws the rows' texts (the note wrapped by Qt), a header per category and "Page N of M" into
// a PDF; returns the page count.
int DrawWithQPdfWriter(const QString& csvPath, const QString& pdfPath);

}  // namespace klv::peer
