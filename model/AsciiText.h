#pragma once
// Case folding of names as the report model compares them: ASCII letters only, so that a name
// matches the same way whatever the process locale and whatever non-ASCII letters it holds.

#include <QString>

namespace klv {

QString AsciiUpperCase(const QString& text);
bool SameTextAscii(const QString& a, const QString& b);

}  // namespace klv
