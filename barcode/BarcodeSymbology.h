#pragma once
// The barcode symbologies as pure functions: each turns the text to encode into the sequence of
// elements the control draws, so every encoding is tested without a canvas.
//
// Elements are written as one letter each:
//   'b' narrow bar, 's' narrow space, 'B' wide bar, 'S' wide space, 'h' half bar (POSTNET).
// A narrow element is NarrowWidth thick and a wide one WideWidth; a half bar is narrow and covers
// 40 % of the bar length. An empty sequence draws nothing.

#include <QString>
#include <string>

namespace klv {

enum class TBarCodeType { bcCode39, bcInterleaved2of5, bcPostnet, bcUPCA };
const QStringList& BarCodeTypeNames();

enum class TBarType { btNarrow, btWide };

// Code 39 of "*" + text + "*", one narrow space between characters; characters outside the
// table (the "*" start/stop character among them) are skipped. Nothing for an empty text.
std::string EncodeCode39(const QString& text);
// Interleaved 2 of 5 of the digits, a leading "0" when their number is odd; nothing unless the
// text is non-empty and all digits. No check digit.
std::string EncodeInterleaved2of5(const QString& text);
// POSTNET of the digits (with "-" and "/" skipped) and their check digit between two frame
// bars, each bar followed by a space; nothing when another character occurs or no digit does.
std::string EncodePostnet(const QString& text);
// UPC-A of exactly 11 digits and the check digit; nothing otherwise. Every module is one
// narrow element.
std::string EncodeUPCA(const QString& text);

std::string EncodeBarcode(TBarCodeType type, const QString& text);

// The UPC-A check digit of 11 digits: 3 x (digits 1, 3, ..., 11) + (digits 2, ..., 10), brought
// up to a multiple of 10.
int UPCACheckDigit(const QString& elevenDigits);
// The POSTNET check digit: the smallest digit that brings the digit sum to a multiple of 10.
int PostnetCheckDigit(const QString& digits);

}  // namespace klv
