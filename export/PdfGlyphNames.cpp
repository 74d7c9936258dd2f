/*
 * Finds the glyph name to write for a character in a /Differences array. WriteFontDifferences
 * decodes a code of a national code page, asks here for the character's name and writes the two
 * side by side. The names sit in one constant table ordered by character, which a binary search
 * reads, so there is no state to set up and calls may come in any order. A character without a row
 * gives an empty view, and the caller then leaves that code to the base encoding.
 */
#include "export/PdfGlyphNames.h"

#include <algorithm>
#include <iterator>

namespace klv {

namespace {

// One row of the table, filled by position as {character, name}, so the order of the two fields
// must stay. A character is listed even if Windows-1252 has it too, when a national page puts it
// at another code: 1257 has the dieresis at 141, where 1252 has none, and the array needs "141
// /dieresis" there.
struct TGlyphName {
    // The search key, a single UTF-16 unit, so a row can only name a character up to U+FFFF. Each
    // character has one row: the search stops at the first of equal keys, and a second row for the
    // same character would not be reached. A new row goes in at its place by value, not at the
    // end.
    char16_t Unicode;
    // Written without the slash, which WriteFontDifferences adds. The names use only ASCII letters
    // and digits, so they can go into a PDF name as they are, with no # escapes. Deltagreek,
    // Omegagreek and mugreek are spelled out because the plain names Delta, Omega and mu belong to
    // the increment, ohm and micro signs in the Adobe list.
    const char* Name;
};

// Sorted by Unicode. The characters that the Greek, Central European, Cyrillic, Hebrew, Baltic,
// Turkish and Arabic Windows code pages have where Windows-1252 has another character, named as
// the Adobe Glyph List names them (afii numbers for Cyrillic, Hebrew and Arabic). Hebrew geresh
// and gershayim (U+05F3, U+05F4) and the Arabic keheh, heh doachashmee and heh goal (U+06A9,
// U+06BE, U+06C1) have no name in the list's original edition and stay out, so their codes keep
// the base encoding's glyph.
// clang-format off
constexpr TGlyphName kGlyphNames[] = {
    {0x00A8, "dieresis"}, {0x00AF, "macron"}, {0x00B8, "cedilla"}, {0x00C6, "AE"},
    {0x00D7, "multiply"}, {0x00D8, "Oslash"}, {0x00E6, "ae"}, {0x00F7, "divide"},
    {0x00F8, "oslash"}, {0x0100, "Amacron"}, {0x0101, "amacron"}, {0x0102, "Abreve"},
    {0x0103, "abreve"}, {0x0104, "Aogonek"}, {0x0105, "aogonek"}, {0x0106, "Cacute"},
    {0x0107, "cacute"}, {0x010C, "Ccaron"}, {0x010D, "ccaron"}, {0x010E, "Dcaron"},
    {0x010F, "dcaron"}, {0x0110, "Dcroat"}, {0x0111, "dcroat"}, {0x0112, "Emacron"},
    {0x0113, "emacron"}, {0x0116, "Edotaccent"}, {0x0117, "edotaccent"}, {0x0118, "Eogonek"},
    {0x0119, "eogonek"}, {0x011A, "Ecaron"}, {0x011B, "ecaron"}, {0x011E, "Gbreve"},
    {0x011F, "gbreve"}, {0x0122, "Gcommaaccent"}, {0x0123, "gcommaaccent"}, {0x012A, "Imacron"},
    {0x012B, "imacron"}, {0x012E, "Iogonek"}, {0x012F, "iogonek"}, {0x0130, "Idotaccent"},
    {0x0131, "dotlessi"}, {0x0136, "Kcommaaccent"}, {0x0137, "kcommaaccent"}, {0x0139, "Lacute"},
    {0x013A, "lacute"}, {0x013B, "Lcommaaccent"}, {0x013C, "lcommaaccent"}, {0x013D, "Lcaron"},
    {0x013E, "lcaron"}, {0x0141, "Lslash"}, {0x0142, "lslash"}, {0x0143, "Nacute"},
    {0x0144, "nacute"}, {0x0145, "Ncommaaccent"}, {0x0146, "ncommaaccent"}, {0x0147, "Ncaron"},
    {0x0148, "ncaron"}, {0x014C, "Omacron"}, {0x014D, "omacron"}, {0x0150, "Ohungarumlaut"},
    {0x0151, "ohungarumlaut"}, {0x0154, "Racute"}, {0x0155, "racute"}, {0x0156, "Rcommaaccent"},
    {0x0157, "rcommaaccent"}, {0x0158, "Rcaron"}, {0x0159, "rcaron"}, {0x015A, "Sacute"},
    {0x015B, "sacute"}, {0x015E, "Scedilla"}, {0x015F, "scedilla"}, {0x0160, "Scaron"},
    {0x0161, "scaron"}, {0x0162, "Tcommaaccent"}, {0x0163, "tcommaaccent"}, {0x0164, "Tcaron"},
    {0x0165, "tcaron"}, {0x016A, "Umacron"}, {0x016B, "umacron"}, {0x016E, "Uring"},
    {0x016F, "uring"}, {0x0170, "Uhungarumlaut"}, {0x0171, "uhungarumlaut"}, {0x0172, "Uogonek"},
    {0x0173, "uogonek"}, {0x0179, "Zacute"}, {0x017A, "zacute"}, {0x017B, "Zdotaccent"},
    {0x017C, "zdotaccent"}, {0x017D, "Zcaron"}, {0x017E, "zcaron"}, {0x02C7, "caron"},
    {0x02D8, "breve"}, {0x02D9, "dotaccent"}, {0x02DB, "ogonek"}, {0x02DD, "hungarumlaut"},
    {0x0384, "tonos"}, {0x0385, "dieresistonos"}, {0x0386, "Alphatonos"}, {0x0388, "Epsilontonos"},
    {0x0389, "Etatonos"}, {0x038A, "Iotatonos"}, {0x038C, "Omicrontonos"}, {0x038E, "Upsilontonos"},
    {0x038F, "Omegatonos"}, {0x0390, "iotadieresistonos"}, {0x0391, "Alpha"}, {0x0392, "Beta"},
    {0x0393, "Gamma"}, {0x0394, "Deltagreek"}, {0x0395, "Epsilon"}, {0x0396, "Zeta"},
    {0x0397, "Eta"}, {0x0398, "Theta"}, {0x0399, "Iota"}, {0x039A, "Kappa"},
    {0x039B, "Lambda"}, {0x039C, "Mu"}, {0x039D, "Nu"}, {0x039E, "Xi"},
    {0x039F, "Omicron"}, {0x03A0, "Pi"}, {0x03A1, "Rho"}, {0x03A3, "Sigma"},
    {0x03A4, "Tau"}, {0x03A5, "Upsilon"}, {0x03A6, "Phi"}, {0x03A7, "Chi"},
    {0x03A8, "Psi"}, {0x03A9, "Omegagreek"}, {0x03AA, "Iotadieresis"}, {0x03AB, "Upsilondieresis"},
    {0x03AC, "alphatonos"}, {0x03AD, "epsilontonos"}, {0x03AE, "etatonos"}, {0x03AF, "iotatonos"},
    {0x03B0, "upsilondieresistonos"}, {0x03B1, "alpha"}, {0x03B2, "beta"}, {0x03B3, "gamma"},
    {0x03B4, "delta"}, {0x03B5, "epsilon"}, {0x03B6, "zeta"}, {0x03B7, "eta"},
    {0x03B8, "theta"}, {0x03B9, "iota"}, {0x03BA, "kappa"}, {0x03BB, "lambda"},
    {0x03BC, "mugreek"}, {0x03BD, "nu"}, {0x03BE, "xi"}, {0x03BF, "omicron"},
    {0x03C0, "pi"}, {0x03C1, "rho"}, {0x03C2, "sigma1"}, {0x03C3, "sigma"},
    {0x03C4, "tau"}, {0x03C5, "upsilon"}, {0x03C6, "phi"}, {0x03C7, "chi"},
    {0x03C8, "psi"}, {0x03C9, "omega"}, {0x03CA, "iotadieresis"}, {0x03CB, "upsilondieresis"},
    {0x03CC, "omicrontonos"}, {0x03CD, "upsilontonos"}, {0x03CE, "omegatonos"}, {0x0401, "afii10023"},
    {0x0402, "afii10051"}, {0x0403, "afii10052"}, {0x0404, "afii10053"}, {0x0405, "afii10054"},
    {0x0406, "afii10055"}, {0x0407, "afii10056"}, {0x0408, "afii10057"}, {0x0409, "afii10058"},
    {0x040A, "afii10059"}, {0x040B, "afii10060"}, {0x040C, "afii10061"}, {0x040E, "afii10062"},
    {0x040F, "afii10145"}, {0x0410, "afii10017"}, {0x0411, "afii10018"}, {0x0412, "afii10019"},
    {0x0413, "afii10020"}, {0x0414, "afii10021"}, {0x0415, "afii10022"}, {0x0416, "afii10024"},
    {0x0417, "afii10025"}, {0x0418, "afii10026"}, {0x0419, "afii10027"}, {0x041A, "afii10028"},
    {0x041B, "afii10029"}, {0x041C, "afii10030"}, {0x041D, "afii10031"}, {0x041E, "afii10032"},
    {0x041F, "afii10033"}, {0x0420, "afii10034"}, {0x0421, "afii10035"}, {0x0422, "afii10036"},
    {0x0423, "afii10037"}, {0x0424, "afii10038"}, {0x0425, "afii10039"}, {0x0426, "afii10040"},
    {0x0427, "afii10041"}, {0x0428, "afii10042"}, {0x0429, "afii10043"}, {0x042A, "afii10044"},
    {0x042B, "afii10045"}, {0x042C, "afii10046"}, {0x042D, "afii10047"}, {0x042E, "afii10048"},
    {0x042F, "afii10049"}, {0x0430, "afii10065"}, {0x0431, "afii10066"}, {0x0432, "afii10067"},
    {0x0433, "afii10068"}, {0x0434, "afii10069"}, {0x0435, "afii10070"}, {0x0436, "afii10072"},
    {0x0437, "afii10073"}, {0x0438, "afii10074"}, {0x0439, "afii10075"}, {0x043A, "afii10076"},
    {0x043B, "afii10077"}, {0x043C, "afii10078"}, {0x043D, "afii10079"}, {0x043E, "afii10080"},
    {0x043F, "afii10081"}, {0x0440, "afii10082"}, {0x0441, "afii10083"}, {0x0442, "afii10084"},
    {0x0443, "afii10085"}, {0x0444, "afii10086"}, {0x0445, "afii10087"}, {0x0446, "afii10088"},
    {0x0447, "afii10089"}, {0x0448, "afii10090"}, {0x0449, "afii10091"}, {0x044A, "afii10092"},
    {0x044B, "afii10093"}, {0x044C, "afii10094"}, {0x044D, "afii10095"}, {0x044E, "afii10096"},
    {0x044F, "afii10097"}, {0x0451, "afii10071"}, {0x0452, "afii10099"}, {0x0453, "afii10100"},
    {0x0454, "afii10101"}, {0x0455, "afii10102"}, {0x0456, "afii10103"}, {0x0457, "afii10104"},
    {0x0458, "afii10105"}, {0x0459, "afii10106"}, {0x045A, "afii10107"}, {0x045B, "afii10108"},
    {0x045C, "afii10109"}, {0x045E, "afii10110"}, {0x045F, "afii10193"}, {0x0490, "afii10050"},
    {0x0491, "afii10098"}, {0x05B0, "afii57799"}, {0x05B1, "afii57801"}, {0x05B2, "afii57800"},
    {0x05B3, "afii57802"}, {0x05B4, "afii57793"}, {0x05B5, "afii57794"}, {0x05B6, "afii57795"},
    {0x05B7, "afii57798"}, {0x05B8, "afii57797"}, {0x05B9, "afii57806"}, {0x05BB, "afii57796"},
    {0x05BC, "afii57807"}, {0x05BD, "afii57839"}, {0x05BE, "afii57645"}, {0x05BF, "afii57841"},
    {0x05C0, "afii57842"}, {0x05C1, "afii57804"}, {0x05C2, "afii57803"}, {0x05C3, "afii57658"},
    {0x05D0, "afii57664"}, {0x05D1, "afii57665"}, {0x05D2, "afii57666"}, {0x05D3, "afii57667"},
    {0x05D4, "afii57668"}, {0x05D5, "afii57669"}, {0x05D6, "afii57670"}, {0x05D7, "afii57671"},
    {0x05D8, "afii57672"}, {0x05D9, "afii57673"}, {0x05DA, "afii57674"}, {0x05DB, "afii57675"},
    {0x05DC, "afii57676"}, {0x05DD, "afii57677"}, {0x05DE, "afii57678"}, {0x05DF, "afii57679"},
    {0x05E0, "afii57680"}, {0x05E1, "afii57681"}, {0x05E2, "afii57682"}, {0x05E3, "afii57683"},
    {0x05E4, "afii57684"}, {0x05E5, "afii57685"}, {0x05E6, "afii57686"}, {0x05E7, "afii57687"},
    {0x05E8, "afii57688"}, {0x05E9, "afii57689"}, {0x05EA, "afii57690"}, {0x05F0, "afii57716"},
    {0x05F1, "afii57717"}, {0x05F2, "afii57718"}, {0x060C, "afii57388"}, {0x061B, "afii57403"},
    {0x061F, "afii57407"}, {0x0621, "afii57409"}, {0x0622, "afii57410"}, {0x0623, "afii57411"},
    {0x0624, "afii57412"}, {0x0625, "afii57413"}, {0x0626, "afii57414"}, {0x0627, "afii57415"},
    {0x0628, "afii57416"}, {0x0629, "afii57417"}, {0x062A, "afii57418"}, {0x062B, "afii57419"},
    {0x062C, "afii57420"}, {0x062D, "afii57421"}, {0x062E, "afii57422"}, {0x062F, "afii57423"},
    {0x0630, "afii57424"}, {0x0631, "afii57425"}, {0x0632, "afii57426"}, {0x0633, "afii57427"},
    {0x0634, "afii57428"}, {0x0635, "afii57429"}, {0x0636, "afii57430"}, {0x0637, "afii57431"},
    {0x0638, "afii57432"}, {0x0639, "afii57433"}, {0x063A, "afii57434"}, {0x0640, "afii57440"},
    {0x0641, "afii57441"}, {0x0642, "afii57442"}, {0x0643, "afii57443"}, {0x0644, "afii57444"},
    {0x0645, "afii57445"}, {0x0646, "afii57446"}, {0x0647, "afii57470"}, {0x0648, "afii57448"},
    {0x0649, "afii57449"}, {0x064A, "afii57450"}, {0x064B, "afii57451"}, {0x064C, "afii57452"},
    {0x064D, "afii57453"}, {0x064E, "afii57454"}, {0x064F, "afii57455"}, {0x0650, "afii57456"},
    {0x0651, "afii57457"}, {0x0652, "afii57458"}, {0x0679, "afii57511"}, {0x067E, "afii57506"},
    {0x0686, "afii57507"}, {0x0688, "afii57512"}, {0x0691, "afii57513"}, {0x0698, "afii57508"},
    {0x06AF, "afii57509"}, {0x06BA, "afii57514"}, {0x06D2, "afii57519"}, {0x200C, "afii61664"},
    {0x200D, "afii301"}, {0x200E, "afii299"}, {0x200F, "afii300"}, {0x2015, "afii00208"},
    {0x20AA, "afii57636"}, {0x20AC, "Euro"}, {0x2116, "afii61352"},
};
// clang-format on

}  // namespace

// An empty result means that this table has no row, not that Adobe has no name: U+0041 comes back
// empty although its glyph is called A. The caller is therefore expected to drop characters that
// agree with Windows-1252 first, as WriteFontDifferences does. For code 193 of code page 1253 it
// passes U+0391, gets Alpha and writes "193 /Alpha". The view points into constant data and stays
// valid for the whole run, so it may be kept without a copy.
QByteArrayView AdobeGlyphName(char16_t unicode) {
    // Gives the first row whose character is not below the one asked for. This depends on the
    // table being sorted: a row out of place raises no error, but some lookups would miss their
    // names and the codes would silently keep the base glyph. The comparison takes the row first
    // and the character second, the order in which std::lower_bound passes them.
    const auto it =
        std::lower_bound(std::begin(kGlyphNames), std::end(kGlyphNames), unicode,
                         [](const TGlyphName& entry, char16_t u) { return entry.Unicode < u; });
    // Two kinds of miss end here. A character above the last row, such as U+2122 after U+2116,
    // gives the end position, which must be tested first because it cannot be dereferenced. A
    // character in a gap gives the next row up: U+0387 lands on U+0388 and U+05F3 on U+060C, and
    // without the second test they would get the names Epsilontonos and afii57388.
    if (it == std::end(kGlyphNames) || it->Unicode != unicode) return {};
    // Name is a plain pointer, so the view finds its length by looking for the terminating zero,
    // which it leaves out.
    return QByteArrayView(it->Name);
}

}  // namespace klv
