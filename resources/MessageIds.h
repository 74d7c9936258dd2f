#pragma once
// The message numbers the code names, in one table: each row is the name the code uses, the
// number of its text in resources/messages/<language>.txt, how many numbers the run holds (a run
// such as the band type names is named by its first number; the code adds the ordinal) and
// whether every language has its own text or English alone has one (the banner and the system
// data names, which are names of the expression language).
//
// A row gives klv::msg::<name> (the first number) and an entry of klv::msg::kRuns, which the
// tests check against every language's table.

#define KLV_MESSAGE_IDS(X)                                                                        \
    X(BringToFront, 1001, 1, Translated) /* "Bring To Front" */                                   \
    X(SendToBack, 1002, 1, Translated)                                                            \
    X(EditProperties, 1003, 1, Translated)       /* "Edit properties..." */                       \
    X(SizesItem, 1004, 1, Translated)            /* "Sizes..." */                                 \
    X(CutItem, 1005, 1, Translated)              /* "Cut" */                                      \
    X(Copy, 1006, 1, Translated)                 /* "Copy" */                                     \
    X(Paste, 1007, 1, Translated)                /* "Paste" */                                    \
    X(ClearButton, 1008, 1, Translated)          /* "Delete": empties a picture */                \
    X(SelectAll, 1009, 3, Translated)            /* "Select All" .. "Invert selection" */         \
    X(FontButton, 1012, 1, Translated)           /* "Font..." */                                  \
    X(NewControlName, 1013, 1, Translated)       /* "NewKlvControl" */                            \
    X(LabelName, 1014, 1, Translated)            /* "Text" */                                     \
    X(ExpressionName, 1015, 1, Translated)       /* "Expression" */                               \
    X(ImageName, 1016, 1, Translated)            /* "Image" */                                    \
    X(LineName, 1017, 1, Translated)             /* "Line" */                                     \
    X(RectangleName, 1018, 1, Translated)        /* "Rectangle" */                                \
    X(EllipseName, 1019, 1, Translated)          /* "Ellipse" */                                  \
    X(BarCodeName, 1020, 1, Translated)          /* "BarCode" */                                  \
    X(RichTextName, 1021, 1, Translated)         /* "RichText" */                                 \
    X(SysDataName, 1030, 15, EnglishOnly)        /* "Date" .. "BandLineNo", by TKlvSysDataType */ \
    X(BandNamePrefix, 1049, 1, Translated)       /* "Band" */                                     \
    X(BandTypeName, 1050, 11, Translated)        /* "Title" .. , by TBandType */                  \
    X(Banner, 1080, 1, EnglishOnly)              /* product name */                               \
    X(BannerVersion, 1081, 1, EnglishOnly)       /* product version */                            \
    X(BannerDescription, 1082, 1, EnglishOnly)   /* "banded report engine" */                     \
    X(ControlCaption, 1090, 1, Translated)       /* "Control properties" */                       \
    X(GeneralTab, 1091, 1, Translated)           /* "General" */                                  \
    X(DescriptionTab, 1092, 1, Translated)       /* "Description" */                              \
    X(HighLightsTab, 1093, 1, Translated)        /* "HighLights" */                               \
    X(DisplayNameLabel, 1094, 1, Translated)     /* "Display Name:" */                            \
    X(HintLabel, 1095, 1, Translated)            /* "Hint:" */                                    \
    X(VerticalPosition, 1096, 1, Translated)     /* " Object vertical position " */               \
    X(VerticalPositionName, 1097, 4, Translated) /* "Designed" .., by TKlvObjectPosition */       \
    X(Transparent, 1101, 1, Translated)          /* "Transparent" */                              \
    X(PrintWhenButton, 1102, 1, Translated)      /* "Print When..." */                            \
    X(Ok, 1103, 1, Translated)                   /* "&OK" */                                      \
    X(Cancel, 1104, 1, Translated)               /* "&Cancel" */                                  \
    X(Outline, 1105, 1, Translated)              /* "Outline" */                                  \
    X(BandCaption, 1108, 1, Translated)          /* "Band properties" */                          \
    X(BandTypeLabel, 1109, 1, Translated)        /* "Band type:" */                               \
    X(LabelCaption, 1130, 1, Translated)         /* "Text properties" */                          \
    X(SizeGroup, 1131, 1, Translated)            /* " Size " */                                   \
    X(Stretch, 1132, 1, Translated)              /* "Stretch" */                                  \
    X(WordWrap, 1133, 1, Translated)             /* "Word wrap" */                                \
    X(Angle, 1134, 1, Translated)                /* "Angle:" */                                   \
    X(ExpressionCaption, 1160, 1, Translated)    /* "Expression properties" */                    \
    X(ExpressionLabel, 1161, 1, Translated)      /* "Expression:" */                              \
    X(FormatLabel, 1162, 1, Translated)          /* "Format:" */                                  \
    X(CalculationButton, 1163, 1, Translated)    /* "Calculation" */                              \
    X(SysDataCaption, 1190, 1, Translated)       /* "System data properties" */                   \
    X(SysDataLabel, 1191, 1, Translated)         /* "System data:" */                             \
    X(ImageCaption, 1200, 1, Translated)         /* "Image properties" */                         \
    X(SourceGroup, 1201, 1, Translated)          /* " Source " */                                 \
    X(File, 1202, 1, Translated)                 /* "File" */                                     \
    X(Field, 1203, 1, Translated)                /* "Field" */                                    \
    X(ImageSizeGroup, 1204, 1, Translated)       /* " Size " */                                   \
    X(StretchImage, 1205, 1, Translated)         /* "Stretch image" */                            \
    X(CenterImage, 1206, 1, Translated)          /* "Center image" */                             \
    X(AspectRatio, 1207, 1, Translated)          /* "Maintain aspect ratio" */                    \
    X(BarCodeCaption, 1229, 1, Translated)       /* "Barcode properties" */                       \
    X(ValueLabel, 1230, 1, Translated)           /* "Value" */                                    \
    X(BarCodeParameters, 1231, 1, Translated)    /* " Parameters " */                             \
    X(Vertical, 1232, 1, Translated)             /* "Vertical" */                                 \
    X(RichTextCaption, 1240, 1, Translated)      /* "RichText properties" */                      \
    X(ShapeCaption, 1250, 1, Translated)         /* "Shape properties" */                         \
    X(StretchDownwards, 1251, 1, Translated)     /* " Stretch downwards " */                      \
    X(ShapeStretchName, 1252, 3, Translated)     /* "No stretch" .., by TShapeStretch */          \
    X(EllipseStyle, 1255, 1, Translated)         /* " Ellipse style " */                          \
    X(EllipseTypeName, 1256, 2, Translated)      /* "Ellipse", "Circle", by TEllipseType */       \
    X(RectangleStyle, 1260, 1, Translated)       /* " Rectangle style " */                        \
    X(RectangleTypeName, 1261, 4, Translated)    /* "Rectangle" .., by TRectangleType */          \
    X(LineStyleGroup, 1270, 1, Translated)       /* " Line style " */                             \
    X(LineTypeName, 1271, 8, Translated)         /* "Top line" .., not in TLineType order */      \
    X(DoubleLine, 1279, 1, Translated)           /* "draw a double line" */                       \
    X(BuilderCaption, 1300, 1, Translated)       /* "KlvExpression Builder" */                    \
    X(DataLabel, 1301, 1, Translated)            /* "Data" */                                     \
    X(Validate, 1302, 1, Translated)             /* "Validate" */                                 \
    X(TypeString, 1320, 1, Translated)           /* result types: "string", ... */                \
    X(TypeNumber, 1321, 1, Translated)                                                            \
    X(TypeBoolean, 1322, 1, Translated)                                                           \
    X(TypeDateTime, 1323, 1, Translated)                                                          \
    X(Constants, 1330, 1, Translated)     /* "Constants" */                                       \
    X(Operators, 1331, 1, Translated)     /* "Operators" */                                       \
    X(Functions, 1332, 1, Translated)     /* "Functions" */                                       \
    X(AllCategories, 1335, 1, Translated) /* "<All>" */                                           \
    X(Arithmetic, 1336, 1, Translated)    /* function categories: "Arithmetic", ... */            \
    X(Comparison, 1337, 1, Translated)                                                            \
    X(Logic, 1338, 1, Translated)                                                                 \
    X(Conversion, 1339, 1, Translated)                                                            \
    X(DateTimeFunctions, 1340, 1, Translated)                                                     \
    X(Math, 1341, 1, Translated)                                                                  \
    X(ProgramFlow, 1342, 1, Translated)                                                           \
    X(Aggregate, 1343, 1, Translated)                                                             \
    X(StringFunctions, 1344, 1, Translated)                                                       \
    X(FormatCaption, 1370, 1, Translated)       /* "Expression format properties" */              \
    X(SampleGroup, 1371, 1, Translated)         /* " Sample " */                                  \
    X(FormatNone, 1372, 1, Translated)          /* "None" */                                      \
    X(SystemDefaultFormat, 1373, 1, Translated) /* "Use System Default Format" */                 \
    X(LongWindowsFormat, 1374, 1, Translated)                                                     \
    X(ShortWindowsFormat, 1375, 1, Translated)                                                    \
    X(CustomFormat, 1376, 1, Translated)   /* "Custom Format" */                                  \
    X(LongName, 1377, 1, Translated)       /* "Long Name" */                                      \
    X(ShortName, 1378, 1, Translated)      /* "Short Name" */                                     \
    X(FormatKindName, 1380, 3, Translated) /* "Character" .., the radio buttons in order */       \
    X(StringPage, 1390, 1, Translated)     /* "String" */                                         \
    X(CaseName, 1391, 3, Translated)       /* "to Upper case" .., the radio buttons in order */   \
    X(Trim, 1394, 1, Translated)           /* "to Trim" */                                        \
    X(SampleText, 1395, 1, Translated)     /* "teSt saMple" */                                    \
    X(NumberPage, 1400, 1, Translated)     /* "Number" */                                         \
    X(Decimals, 1401, 1, Translated)       /* "Decimals:" */                                      \
    X(Negatives, 1402, 1, Translated)      /* "Negatives:" */                                     \
    X(DecimalSeparator, 1403, 1, Translated)                                                      \
    X(ThousandsSeparator, 1404, 1, Translated)                                                    \
    X(RoundBy, 1405, 1, Translated)     /* "Round By" */                                          \
    X(BlankIfZero, 1410, 1, Translated) /* "Blank if Zero" */                                     \
    X(LeadingZeros, 1411, 1, Translated)                                                          \
    X(Scientific, 1412, 1, Translated)                                                            \
    X(CurrencySign, 1413, 1, Translated)                                                          \
    X(CurrencyPage, 1420, 1, Translated) /* "Currency" */                                         \
    X(CurrencySymbol, 1421, 1, Translated)                                                        \
    X(SymbolPosition, 1422, 1, Translated) /* "Symbol Position (positive numbers):" */            \
    X(NegativeSymbolPosition, 1423, 1, Translated)                                                \
    X(DatePage, 1430, 1, Translated) /* "Date" */                                                 \
    X(DateSeparator, 1431, 1, Translated)                                                         \
    X(DateOrder, 1432, 1, Translated)                                                             \
    X(Day, 1433, 1, Translated) /* "Day:" */                                                      \
    X(Month, 1434, 1, Translated)                                                                 \
    X(Year, 1435, 1, Translated)                                                                  \
    X(DayOfWeek, 1436, 1, Translated) /* " Day of Week " */                                       \
    X(Separator, 1437, 1, Translated) /* "Separator:" */                                          \
    X(TimePage, 1440, 1, Translated)  /* "Time" */                                                \
    X(Hour24, 1441, 1, Translated)    /* " 24 Hour" */                                            \
    X(Hour12, 1442, 1, Translated)                                                                \
    X(AmString, 1443, 1, Translated) /* "AM string" */                                            \
    X(PmString, 1444, 1, Translated)                                                              \
    X(AmPmPosition, 1445, 1, Translated)                                                          \
    X(TimeSeparator, 1446, 1, Translated)                                                         \
    X(Hour, 1447, 1, Translated) /* "Hour:" */                                                    \
    X(Minute, 1448, 1, Translated)                                                                \
    X(Second, 1449, 1, Translated)                                                                \
    X(GroupsCaption, 1480, 1, Translated) /* "Report group bands" */                              \
    X(Add, 1481, 1, Translated)           /* "Add" */                                             \
    X(Delete, 1482, 1, Translated)        /* "Delete" */                                          \
    X(CloseButton, 1483, 1, Translated)   /* "Close" */                                           \
    X(GroupsHint, 1484, 1, Translated)    /* the list's drag and drop hint */                     \
    X(GroupName, 1485, 1, Translated)     /* "Group" */                                           \
    X(DeleteGroupPrompt, 1486, 1, Translated)                                                     \
    X(GroupNewPage, 1491, 1, Translated) /* groups dialog check boxes */                          \
    X(GroupReprintHeader, 1492, 1, Translated)                                                    \
    X(GroupLessThan, 1493, 1, Translated)                                                         \
    X(GroupNewPageIfNotFit, 1494, 1, Translated)                                                  \
    X(PenStyleCaption, 1495, 1, Translated)    /* "KlvControl property: PenStyle" */              \
    X(PenThickness, 1496, 1, Translated)       /* "Thickness:" */                                 \
    X(PrintWhenCaption, 1500, 1, Translated)   /* "Print when..." */                              \
    X(PrintRepeated, 1501, 1, Translated)      /* " Print repeated values " */                    \
    X(Yes, 1502, 1, Translated)                /* "Yes" */                                        \
    X(No, 1503, 1, Translated)                 /* "No" */                                         \
    X(AlsoPrint, 1504, 1, Translated)          /* " Also print " */                               \
    X(OnNewPage, 1505, 1, Translated)          /* "in first whole band of new page/column" */     \
    X(OnGroupChange, 1506, 1, Translated)      /* "when this group changes" */                    \
    X(OnDetailOverflow, 1507, 1, Translated)   /* "when detail overflow to new page/column" */    \
    X(RemoveBlankLine, 1508, 1, Translated)    /* "remove line if blank" */                       \
    X(PrintOnly, 1509, 1, Translated)          /* "print only" */                                 \
    X(HideWhen, 1510, 1, Translated)           /* "hide when" */                                  \
    X(CalculationCaption, 1520, 1, Translated) /* "Expression calculation properties" */          \
    X(ResetLabel, 1521, 1, Translated)         /* "Reset:" */                                     \
    X(EndOfReport, 1522, 1, Translated)        /* reset choices of a calculation */               \
    X(EndOfPage, 1523, 1, Translated)                                                             \
    X(EndOfGroup, 1524, 1, Translated)                                                            \
    X(CalculateFor, 1526, 1, Translated) /* "Calculate for" */                                    \
    X(CalculateForName, 1527, 3,                                                                  \
      Translated) /* "every printed row" .., the radio buttons in order */                        \
    X(CalculationMethod, 1530, 1, Translated)  /* "Calculation method" */                         \
    X(CalcMethodName, 1531, 6, Translated)     /* "Nothing" .. "Highest", by TCalcType */         \
    X(VariableCaption, 1540, 1, Translated)    /* "Variable properties" */                        \
    X(VariableNameLabel, 1541, 1, Translated)  /* "Variable Name:" */                             \
    X(LayoutCaption, 1550, 12, Translated)     /* designer options: caption .. "pixels" */        \
    X(LayoutSavePage, 1570, 3, Translated)     /* "Save", backup, save settings */                \
    X(LayoutToolbarsPage, 1580, 7, Translated) /* "Toolbars", the five toolbars, flat */          \
    X(ReportSetCaption, 1600, 1, Translated)   /* "Report properties" */                          \
    X(CommonPage, 1601, 1, Translated)         /* "Common" */                                     \
    X(DocumentProperty, 1602, 5, Translated)   /* "Author:" .. "Comments:" */                     \
    X(BandsPage, 1610, 8, Translated)          /* "Bands", the fixed-band boxes */                \
    X(OtherPage, 1620, 6, Translated)          /* "Other", font, bars and columns */              \
    X(PageNumbering, 1631, 4, Translated)      /* " Page numbering " .. "Two pass" */             \
    X(PageSetupPage, 1650, 4, Translated)      /* "Page Setup" .. " Preview " */                  \
    X(PrinterPage, 1655, 3, Translated)        /* "Printer", the two printer choices */           \
    X(PaperSizePage, 1660, 6, Translated)      /* "Paper Size" .. "Landscape" */                  \
    X(PaperSourcePage, 1670, 5, Translated)    /* "Paper Source", " Duplex " .. */                \
    X(PageFramePage, 1680, 2, Translated)      /* "Page Frame", "Color" */                        \
    X(BackgroundPage, 1690, 1, Translated)     /* "Background" */                                 \
    X(PictureCaption, 1691, 1, Translated)     /* "Picture..." */                                 \
    X(BackgroundType, 1692, 4, Translated)     /* "Image Type:", "tile" .. "in corners" */        \
    X(LoadButton, 1700, 1, Translated)         /* "Load" */                                       \
    X(SaveButton, 1701, 1, Translated)         /* "Save" */                                       \
    X(SizesCaption, 1730, 1, Translated)       /* "Control sizes" */                              \
    X(SideLabel, 1731, 6, Translated)          /* "Left:", "Top:", "Width:", "Height:", .. */     \
    X(ExplorerCaption, 1750, 1, Translated)    /* the report explorer */                          \
    X(ReportStructure, 1751, 1, Translated)    /* "Report structure" */                           \
    X(DataSources, 1752, 1, Translated)        /* "Data sources" */                               \
    X(VariablesList, 1753, 1, Translated)      /* "Variables list" */                             \
    X(SystemVariables, 1754, 1, Translated)                                                       \
    X(CustomVariables, 1755, 1, Translated)                                                       \
    X(EditButton, 1756, 1, Translated)       /* "Edit" */                                         \
    X(ConfirmDelete, 1757, 1, Translated)    /* "Do you really want to delete ..." */             \
    X(Parameters, 1758, 1, Translated)       /* "Parameters" */                                   \
    X(SelectInDesigner, 1759, 1, Translated) /* "Select in designer" */                           \
    X(ReportParameters, 1790, 1, Translated) /* "Report parameters" */                            \
    X(ParameterCaption, 1791, 1, Translated) /* "Parameter properties" */                         \
    X(NameLabel, 1792, 1, Translated)        /* "Name" */                                         \
    X(AskMode, 1793, 1, Translated)          /* "Ask mode" */                                     \
    X(AskAlways, 1794, 1, Translated)                                                             \
    X(AskIfUndefined, 1795, 1, Translated) /* "Ask only if undefined" */                          \
    X(Editor, 1796, 1, Translated)         /* "Editor" */                                         \
    X(PreviewCaption, 1800, 1, Translated) /* "Report preview mode" */                            \
    X(PrintHint, 1801, 1, Translated)      /* preview button hints: "Print on printer", ... */    \
    X(SaveHint, 1802, 1, Translated)                                                              \
    X(ManyPagesHint, 1804, 1, Translated)                                                         \
    X(ScaleLabel, 1805, 1, Translated) /* "Scale: " */                                            \
    X(ScaleHint, 1806, 1, Translated)  /* "Change a view scale" */                                \
    X(ScaleFitName, 1807, 3,                                                                      \
      Translated) /* "fit to page width" .., the scale items after the fixed ones */              \
    X(ZoomInHint, 1810, 1, Translated)                                                            \
    X(ZoomOutHint, 1811, 1, Translated)                                                           \
    X(LensHint, 1812, 1, Translated)                                                              \
    X(MarginsHint, 1813, 1, Translated)                                                           \
    X(GridHint, 1814, 1, Translated)                                                              \
    X(CloseHint, 1816, 1, Translated)                                                             \
    X(HelpHint, 1817, 1, Translated)                                                              \
    X(LensCaption, 1818, 1, Translated) /* "Lens form" */                                         \
    X(PrinterSetupHint, 1819, 1, Translated)                                                      \
    X(FirstPageHint, 1820, 1, Translated)                                                         \
    X(PrevPageHint, 1821, 1, Translated)                                                          \
    X(NextPageHint, 1822, 1, Translated)                                                          \
    X(LastPageHint, 1823, 1, Translated)                                                          \
    X(PageNumber, 1828, 1, Translated) /* "page #" */                                             \
    X(PageOf, 1830, 1, Translated)     /* "of " */                                                \
    X(Sheet, 1831, 1, Translated)      /* "Sheet" */                                              \
    X(ThumbnailsHint, 1832, 1, Translated)                                                        \
    X(OutlinesHint, 1833, 1, Translated)                                                          \
    X(FindCaption, 1840, 1, Translated)     /* "Find Text" */                                     \
    X(TextToFind, 1841, 1, Translated)      /* "&Text to find:" */                                \
    X(FindOptions, 1842, 1, Translated)     /* " Options " */                                     \
    X(CaseSensitive, 1843, 1, Translated)   /* "&Case Sensitive" */                               \
    X(FindModeName, 1844, 3, Translated)    /* "At a beginning of string" .., by TFindMode */     \
    X(FindScope, 1847, 1, Translated)       /* " Scope " */                                       \
    X(FindGlobal, 1848, 1, Translated)      /* "Global" */                                        \
    X(FindCurrentPage, 1849, 1, Translated) /* "Current page" */                                  \
    X(NewReportHint, 1851, 1, Translated)   /* standard toolbar hints */                          \
    X(WizardHint, 1852, 1, Translated)                                                            \
    X(OpenHint, 1853, 1, Translated) /* "Open a report form from file" */                         \
    X(SaveReportHint, 1854, 1, Translated)                                                        \
    X(PrintReportHint, 1855, 1, Translated)                                                       \
    X(PreviewReportHint, 1856, 1, Translated)                                                     \
    X(PreferencesHint, 1857, 1, Translated)                                                       \
    X(ReportPropertiesHint, 1858, 1, Translated)                                                  \
    X(GroupsListHint, 1859, 1, Translated)                                                        \
    X(ExplorerHint, 1860, 1, Translated)                                                          \
    X(InspectorHint, 1863, 1, Translated)                                                         \
    X(FontsHint, 1870, 1, Translated) /* font toolbar hints */                                    \
    X(FontSizesHint, 1871, 1, Translated)                                                         \
    X(FontStyleHint, 1872, 3, Translated) /* "Bold style" .. "Underline style" */                 \
    X(JustifyHint, 1875, 3, Translated)   /* "Left justify", "Center justify", "Right justify" */ \
    X(BackgroundColor, 1878, 1, Translated) /* "Background color" */                              \
    X(FrameColorHint, 1879, 1, Translated)  /* "Line/Frame color" */                              \
    X(TextColorHint, 1880, 1, Translated)                                                         \
    X(FrameEdgeHint, 1890, 4, Translated) /* "Top edge of frame" .., top, left, bottom, right */  \
    X(LineTypeHint, 1894, 1, Translated)  /* "Line type" */                                       \
    X(FrameItem, 1895, 1, Translated)     /* "Frame" */                                           \
    X(AlignHint, 1900, 10, Translated)    /* "Align left edges" .., by TAlignCommand */           \
    X(ArrowHint, 1910, 1, Translated)     /* "Unselect instrument buttons" */                     \
    X(LabelHint, 1911, 1, Translated)     /* palette hints: "Add text label", ... */              \
    X(ExpressionHint, 1912, 1, Translated)                                                        \
    X(SysDataHint, 1913, 1, Translated)                                                           \
    X(ImageHint, 1914, 1, Translated)                                                             \
    X(LineHint, 1915, 1, Translated)                                                              \
    X(RectangleHint, 1916, 1, Translated)                                                         \
    X(EllipseHint, 1917, 1, Translated)                                                           \
    X(BarCodeHint, 1918, 1, Translated) /* "Add a barcode" */                                     \
    X(RichTextHint, 1919, 1, Translated)                                                          \
    X(PaperSizeName, 1950, 31, Translated)            /* by TKlvPaperSize, psCustom last */       \
    X(BinName, 2000, 15, Translated)                  /* by TKlvBin */                            \
    X(CannotCreateProcessDialog, 2050, 1, Translated) /* "Can't create a process dialog!" */      \
    X(PreparingPage, 2051, 1, Translated)             /* "Preparing page %d on the bar %d..." */  \
    X(PrintingPage, 2052, 1, Translated)     /* "Printing page %d on the bar %d (copy #%d)..." */ \
    X(Printing, 2053, 1, Translated)         /* "Printing..." */                                  \
    X(Preparing, 2054, 1, Translated)        /* "Preparing..." */                                 \
    X(SavePageTitle, 2055, 1, Translated)    /* "Input a file name for save of then page" */      \
    X(AllFilesFilter, 2056, 1, Translated)   /* "All files (*.*)|*.*" */                          \
    X(SelectTextFile, 2058, 1, Translated)   /* "Select a text file" */                           \
    X(ChangeBandHeight, 2059, 1, Translated) /* "Change a %s height" */                           \
    X(BandCreationFailed, 2060, 1, Translated)                                                    \
    X(SelectReportFile, 2061, 1, Translated)     /* open dialog's title */                        \
    X(InputReportFile, 2062, 1, Translated)      /* save dialog's title */                        \
    X(WizardAbort, 2063, 1, Translated)          /* "KlvWizard is not complete. ..." */           \
    X(FirstPass, 2066, 1, Translated)            /* "First pass: " */                             \
    X(SecondPass, 2067, 1, Translated)           /* "Second pass: " */                            \
    X(Exporting, 2074, 1, Translated)            /* "Exporting..." */                             \
    X(ExportingPage, 2075, 1, Translated)        /* "Exporting %d page on the %dst bar..." */     \
    X(PropertyNotSpecified, 2076, 1, Translated) /* "Property %s wasn't specified." */            \
    X(DatasetNotActive, 2077, 1, Translated)     /* "Dataset is not active." */                   \
    X(WizardCaption, 2100, 5, Translated)        /* "KlvWizard: New report creation" .. */        \
    X(ReportTypeGroup, 2110, 5, Translated)      /* " Report type ", the four types */            \
    X(ReportStyleGroup, 2117, 6, Translated)     /* " Report style " .. "Labels across:" */       \
    X(FieldColumnTitle, 2131, 6, Translated)     /* "DataSet" .. "Length", fit check box */       \
    X(StepHeading, 2137, 13, Translated)         /* step headings and descriptions, final text */ \
    X(PrintSetupCaption, 2150, 1, Translated)    /* "Print setup dialog" */                       \
    X(ExportSetupCaption, 2151, 1, Translated)   /* "Export setup dialog" */                      \
    X(PropertyButton, 2152, 1, Translated)       /* "Property..." */                              \
    X(Copies, 2153, 1, Translated)               /* "Copies:" */                                  \
    X(Collate, 2154, 1, Translated)              /* "Collate" */                                  \
    X(PageRange, 2155, 1, Translated)            /* " Page range " */                             \
    X(PageRangeName, 2156, 5, Translated)   /* "all pages" .., all, current, even, odd, pages */  \
    X(PageRangePrompt, 2161, 1, Translated) /* "Enter page numbers and/or ..." */                 \
    X(SaveAs, 2162, 1, Translated)          /* "Save as:" */                                      \
    X(SeparateFiles, 2163, 1, Translated)   /* "each page in separated file" */                   \
    X(PreparedReportFormat, 2164, 1, Translated) /* the prepared-report format's name */          \
    X(TextExportName, 2170, 1, Translated)       /* export filters: name, file type */            \
    X(TextExportFilter, 2171, 1, Translated)                                                      \
    X(CsvExportName, 2172, 1, Translated)                                                         \
    X(CsvExportFilter, 2173, 1, Translated)                                                       \
    X(EmfExportName, 2174, 1, Translated)                                                         \
    X(EmfExportFilter, 2175, 1, Translated)                                                       \
    X(WmfExportName, 2176, 1, Translated)                                                         \
    X(WmfExportFilter, 2177, 1, Translated)                                                       \
    X(HtmlExportName, 2178, 1, Translated)                                                        \
    X(HtmlExportFilter, 2179, 1, Translated)                                                      \
    X(XmlExportName, 2180, 1, Translated)                                                         \
    X(XmlExportFilter, 2181, 1, Translated)                                                       \
    X(XlsExportName, 2182, 1, Translated)                                                         \
    X(XlsExportFilter, 2183, 1, Translated)                                                       \
    X(Wk1ExportName, 2184, 1, Translated)                                                         \
    X(Wk1ExportFilter, 2185, 1, Translated)                                                       \
    X(Wq1ExportName, 2186, 1, Translated)                                                         \
    X(Wq1ExportFilter, 2187, 1, Translated)                                                       \
    X(RtfExportName, 2188, 1, Translated)                                                         \
    X(RtfExportFilter, 2189, 1, Translated)                                                       \
    X(PdfExportName, 2190, 1, Translated)                                                         \
    X(PdfExportFilter, 2191, 1, Translated)                                                       \
    X(BmpExportName, 2192, 1, Translated)                                                         \
    X(BmpExportFilter, 2193, 1, Translated)                                                       \
    X(TiffExportName, 2194, 1, Translated)                                                        \
    X(TiffExportFilter, 2195, 1, Translated)                                                      \
    X(EditMenu, 2800, 1, Translated) /* the designer's menus: "&Edit", "&View", "&Report" */      \
    X(ViewMenu, 2801, 1, Translated)                                                              \
    X(ReportMenu, 2802, 1, Translated)                                                            \
    X(UndoCommand, 2803, 1, Translated) /* "&Undo", "&Redo" */                                    \
    X(RedoCommand, 2804, 1, Translated)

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

#define KLV_MESSAGE_RUN(name, number, count, languages) \
    {#name, number, count, TLanguages::languages},
inline constexpr TMessageRun kRuns[] = {KLV_MESSAGE_IDS(KLV_MESSAGE_RUN)};
#undef KLV_MESSAGE_RUN

}  // namespace klv::msg
