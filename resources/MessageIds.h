#pragma once
// The message numbers the code names, in one table: each row is the name the code uses, the
// number of its text in resources/messages/<language>.txt, how many numbers the run holds (a run
// such as the band type names is named by its first number; the code adds the ordinal) and
// whether every language has its own text or English alone has one (the banner and the system
// data names, which are names of the expression language).
//
// A row gives klv::msg::<name> (the first number) and an entry of klv::msg::kRuns, which the
// tests check against every language's table.

#define KLV_MESSAGE_IDS(X)                                                                       \
    X(NewControlName, 1013, 1, Translated)       /* "NewKlvControl" */                          \
    X(LabelName, 1014, 1, Translated)            /* "Text" */                                   \
    X(ExpressionName, 1015, 1, Translated)       /* "Expression" */                             \
    X(ImageName, 1016, 1, Translated)            /* "Image" */                                  \
    X(LineName, 1017, 1, Translated)             /* "Line" */                                   \
    X(RectangleName, 1018, 1, Translated)        /* "Rectangle" */                              \
    X(EllipseName, 1019, 1, Translated)          /* "Ellipse" */                                \
    X(RichTextName, 1021, 1, Translated)         /* "RichText" */                               \
    X(SysDataName, 1030, 15, EnglishOnly)        /* "Date" .. "BandLineNo", by TKlvSysDataType */ \
    X(BandNamePrefix, 1049, 1, Translated)       /* "Band" */                                   \
    X(BandTypeName, 1050, 11, Translated)        /* "Title" .. , by TBandType */                \
    X(Banner, 1080, 1, EnglishOnly)              /* product name */                             \
    X(BannerVersion, 1081, 1, EnglishOnly)       /* product version */                          \
    X(BannerDescription, 1082, 1, EnglishOnly)   /* "banded report engine" */                   \
    X(Ok, 1103, 1, Translated)                   /* "&OK" */                                    \
    X(Cancel, 1104, 1, Translated)               /* "&Cancel" */                                \
    X(EndOfReport, 1522, 1, Translated)          /* reset choices of a calculation */           \
    X(EndOfPage, 1523, 1, Translated)                                                           \
    X(EndOfGroup, 1524, 1, Translated)                                                          \
    X(CalcMethodName, 1531, 6, Translated)       /* "Nothing" .. "Highest", by TCalcType */     \
    X(LayoutCaption, 1550, 12, Translated)       /* designer options: caption .. "pixels" */    \
    X(LayoutSavePage, 1570, 3, Translated)       /* "Save", backup, save settings */            \
    X(LayoutToolbarsPage, 1580, 7, Translated)   /* "Toolbars", the five toolbars, flat */      \
    X(BackgroundColor, 1878, 1, Translated)      /* "Background color" */                       \
    X(LabelHint, 1911, 1, Translated)            /* palette hints: "Add text label", ... */     \
    X(ExpressionHint, 1912, 1, Translated)                                                      \
    X(SysDataHint, 1913, 1, Translated)                                                         \
    X(ImageHint, 1914, 1, Translated)                                                           \
    X(LineHint, 1915, 1, Translated)                                                            \
    X(RectangleHint, 1916, 1, Translated)                                                       \
    X(EllipseHint, 1917, 1, Translated)                                                         \
    X(RichTextHint, 1919, 1, Translated)                                                        \
    X(PaperSizeName, 1950, 31, Translated)       /* by TKlvPaperSize, psCustom last */          \
    X(BinName, 2000, 15, Translated)             /* by TKlvBin */                               \
    X(CannotCreateProcessDialog, 2050, 1, Translated) /* "Can't create a process dialog!" */    \
    X(PreparingPage, 2051, 1, Translated)        /* "Preparing page %d on the bar %d..." */     \
    X(Printing, 2053, 1, Translated)             /* "Printing..." */                            \
    X(Preparing, 2054, 1, Translated)            /* "Preparing..." */                           \
    X(AllFilesFilter, 2056, 1, Translated)       /* "All files (*.*)|*.*" */                    \
    X(SelectReportFile, 2061, 1, Translated)     /* open dialog's title */                      \
    X(InputReportFile, 2062, 1, Translated)      /* save dialog's title */                      \
    X(FirstPass, 2066, 1, Translated)            /* "First pass: " */                           \
    X(SecondPass, 2067, 1, Translated)           /* "Second pass: " */                          \
    X(Exporting, 2074, 1, Translated)            /* "Exporting..." */                           \
    X(ExportingPage, 2075, 1, Translated)        /* "Exporting %d page on the %dst bar..." */   \
    X(PropertyNotSpecified, 2076, 1, Translated) /* "Property %s wasn't specified." */          \
    X(DatasetNotActive, 2077, 1, Translated)     /* "Dataset is not active." */                 \
    X(PreparedReportFormat, 2164, 1, Translated) /* the prepared-report format's name */

namespace klv::msg {

enum class TLanguages { Translated, EnglishOnly };

#define KLV_MESSAGE_ID(name, number, count, languages) inline constexpr int name = number;
KLV_MESSAGE_IDS(KLV_MESSAGE_ID)
#undef KLV_MESSAGE_ID

struct TMessageRun {
    const char* Name;
    int First;
    int Count;
    TLanguages Languages;
};

#define KLV_MESSAGE_RUN(name, number, count, languages) {#name, number, count, TLanguages::languages},
inline constexpr TMessageRun kRuns[] = {KLV_MESSAGE_IDS(KLV_MESSAGE_RUN)};
#undef KLV_MESSAGE_RUN

}  // namespace klv::msg
