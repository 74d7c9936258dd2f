#pragma once
// Small text routines shared by the report model, the exports and the dialogs.

#include <QString>
#include <span>

namespace klv {

// The field part of a "Dataset.Field" reference: the text after the first "."; empty without one.
QString GetFieldName(const QString& reference);

// "Dataset.Field" when both names are given; otherwise the two simply joined.
QString SetDSExpression(const QString& datasetName, const QString& fieldName);

// The text right-aligned (PadLSpace) or left-aligned (PadRSpace) in a field of width characters
// filled with blanks; a text as long as the field or longer is returned whole.
QString PadLSpace(const QString& text, int width);
QString PadRSpace(const QString& text, int width);

// One character and the reference a markup writer writes for it.
struct TCharReference {
    char16_t Char;
    const char* Reference;
};

// The text with every character of `table` written as its reference. With maxLength >= 0 the
// result is cut to at most maxLength characters, never inside a reference: one that would not
// fit whole is left out with everything after it.
QString ReplaceChars(const QString& text, std::span<const TCharReference> table,
                     qsizetype maxLength = -1);

// The text with  " & ' < > © ° ± ¶ ™  written as references that every XML reader accepts: the
// five predefined entities for the markup characters, numeric references (&#169; &#176; &#177;
// &#182; &#8482;) for the others. "|" needs none and stays as it is.
QString ReplaceSystemChars(const QString& text, qsizetype maxLength = -1);

// A path that no file uses yet, "KLV" + a unique part + extension, inside a temporary folder
// private to this process (created on first use with mode 0700 in the system's temporary folder,
// removed with everything in it when the process ends). No file is created: the caller creates it.
// The extension (normally with its leading ".", e.g. ".bmp") only ends the file name: "/" in it
// is replaced by "_", so the name never leaves the folder. Safe to call from any thread.
// Raises EFCreateError when the private folder cannot be created.
QString GetUniqueFileName(const QString& extension);

}  // namespace klv
