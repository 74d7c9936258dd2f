/*
 * Builds the designer's toolbars and element palette in a main window and translates between their
 * widgets and a TPropertyValues. The constructor runs the builders, which create the widgets and
 * connect them to the On... callbacks; the standard toolbar's actions are only created and kept in
 * members. A property widget reports just the kind of change through Fire, and the receiver can
 * then read the current state with Values. ShowValues goes the other way and raises FShowing
 * meanwhile, so that displaying values is not reported as an edit.
 */
#include "designer/DesignerToolbars.h"

#include "controls/BrushPenStyleCombo.h"
#include "controls/ColorButton.h"
#include "controls/DrawnPicture.h"
#include "controls/FontCombos.h"
#include "model/ControlRegistry.h"
#include "model/KlvBand.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace klv {

namespace {

using T = TDesignerToolbars;

// One entry of the standard toolbar, in display order. A non-null Glyph takes precedence over
// Icon, so rows with a glyph carry SP_CustomBase only as a filler.
struct TActionRow {
    QAction* T::*Field;  // nullptr: a separator
    int Hint;            // message number
    QStyle::StandardPixmap Icon;
    const char* Glyph;  // drawn when there is no standard icon
};

// clang-format off
const TActionRow kStandard[] = {
    {&T::btnNewReport, msg::NewReportHint, QStyle::SP_FileIcon, nullptr},
    {&T::btnWizardReport, msg::WizardHint, QStyle::SP_CustomBase, "W"},
    {&T::btnOpenReport, msg::OpenHint, QStyle::SP_DialogOpenButton, nullptr},
    {&T::btnSaveToFile, msg::SaveReportHint, QStyle::SP_DialogSaveButton, nullptr},
    {nullptr, 0, QStyle::SP_CustomBase, nullptr},
    {&T::btnPrint, msg::PrintReportHint, QStyle::SP_CustomBase, "P"},
    {&T::btnPreview, msg::PreviewReportHint, QStyle::SP_FileDialogContentsView, nullptr},
    {nullptr, 0, QStyle::SP_CustomBase, nullptr},
    {&T::btnUndo, msg::UndoCommand, QStyle::SP_ArrowBack, nullptr},
    {&T::btnRedo, msg::RedoCommand, QStyle::SP_ArrowForward, nullptr},
    {&T::btnCut, msg::CutItem, QStyle::SP_CustomBase, "\u2702"},
    {&T::btnCopy, msg::Copy, QStyle::SP_CustomBase, "\u2750"},
    {&T::btnPaste, msg::Paste, QStyle::SP_CustomBase, "\u2398"},
    {&T::btnClear, msg::ClearButton, QStyle::SP_TrashIcon, nullptr},
    {nullptr, 0, QStyle::SP_CustomBase, nullptr},
    {&T::btnFront, msg::BringToFront, QStyle::SP_CustomBase, "\u25B2"},
    {&T::btnBack, msg::SendToBack, QStyle::SP_CustomBase, "\u25BC"},
    {&T::btnGroup, msg::SelectAll, QStyle::SP_CustomBase, "\u25A3"},
    {&T::btnUnGroup, msg::SelectAll + 1, QStyle::SP_CustomBase, "\u25A1"},
    {&T::btnInvertGroup, msg::SelectAll + 2, QStyle::SP_CustomBase, "\u25E9"},
    {nullptr, 0, QStyle::SP_CustomBase, nullptr},
    {&T::btnLayout, msg::PreferencesHint, QStyle::SP_FileDialogDetailedView, nullptr},
    {&T::btnReportSet, msg::ReportPropertiesHint, QStyle::SP_FileDialogInfoView, nullptr},
    {&T::btnGroups, msg::GroupsListHint, QStyle::SP_CustomBase, "G"},
    {&T::btnKlvExplorer, msg::ExplorerHint, QStyle::SP_DirIcon, nullptr},
    {&T::btnKlvObjectInspector, msg::InspectorHint, QStyle::SP_FileDialogListView, nullptr},
    {nullptr, 0, QStyle::SP_CustomBase, nullptr},
    {&T::btnClose, msg::CloseHint, QStyle::SP_DialogCloseButton, nullptr},
};
// clang-format on

QIcon GlyphIcon(const QString& glyph, const QFont& base = QFont()) {
    // The base font contributes bold, italic or underline; its size is replaced by 13 pixels so
    // that the glyph fits the 16-pixel square.
    return QIcon(DrawnPicture(QSize(16, 16), [&](QPainter& painter) {
        QFont font = base;
        font.setPixelSize(13);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    }));
}

// A hint as a tool tip and as the status bar's long hint; a caption's "&" marks are dropped.
void SetHint(QWidget* widget, const QString& hint) {
    // Works on a copy because remove changes the string in place; "&Copy" shows as "Copy".
    const QString plain = QString(hint).remove(QLatin1Char('&'));
    widget->setToolTip(plain);
    widget->setStatusTip(plain);
}

// Every tool button of these toolbars is made here. The bar is its parent and so deletes it;
// callers keep plain pointers and connect the click themselves.
QToolButton* ToolButton(QToolBar* bar, const QIcon& icon, const QString& hint, bool checkable) {
    auto* button = new QToolButton(bar);
    button->setIcon(icon);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    SetHint(button, hint);
    bar->addWidget(button);
    return button;
}

// A frame-edge picture: a grey square with edge k (top, left, bottom, right) drawn black.
QIcon FrameEdgeIcon(int edge) {
    return QIcon(DrawnPicture(QSize(16, 16), [edge](QPainter& painter) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(2, 2, 11, 11);
        painter.setPen(QPen(Qt::black, 2));
        // The order top, left, bottom, right is shared with btnFrameEdge, the FrameEdgeHint
        // messages, Values and ShowValues; changing it in one place mixes up the edges.
        const QLine edges[] = {{2, 2, 13, 2}, {2, 2, 2, 13}, {2, 13, 13, 13}, {13, 2, 13, 13}};
        painter.drawLine(edges[edge]);
    }));
}

// An align picture: two blocks placed as the command places controls and the line they meet.
QIcon AlignIcon(int command) {
    // A and B are the blocks and Guide is the red line. The row number is the TAlignCommand value,
    // so the rows must stay in that order.
    struct TPicture {
        QRect A, B;
        QLine Guide;
    };
    static const TPicture kPictures[] = {
        {{3, 2, 8, 4}, {3, 9, 11, 4}, {2, 0, 2, 15}},    // left edges
        {{4, 2, 8, 4}, {2, 9, 12, 4}, {8, 0, 8, 15}},    // horizontal centres
        {{4, 6, 8, 4}, {0, 0, 0, 0}, {0, 15, 15, 15}},   // centre in window, horizontally
        {{1, 5, 3, 6}, {7, 5, 3, 6}, {13, 5, 13, 10}},   // space equally, horizontally
        {{5, 2, 8, 4}, {1, 9, 12, 4}, {13, 0, 13, 15}},  // right edges
        {{2, 3, 4, 8}, {9, 3, 4, 11}, {0, 2, 15, 2}},    // tops
        {{2, 4, 4, 8}, {9, 2, 4, 12}, {0, 8, 15, 8}},    // vertical centres
        {{6, 4, 4, 8}, {0, 0, 0, 0}, {15, 0, 15, 15}},   // centre in window, vertically
        {{5, 1, 6, 3}, {5, 7, 6, 3}, {5, 13, 10, 13}},   // space equally, vertically
        {{2, 5, 4, 8}, {9, 1, 4, 12}, {0, 13, 15, 13}},  // bottoms
    };
    // There is no range check: command must be 0 to 9, which the loop in BuildAlign keeps to.
    const TPicture& p = kPictures[command];
    return QIcon(DrawnPicture(QSize(16, 16), [&p](QPainter& painter) {
        painter.setBrush(QColor(0x40, 0x60, 0xa0));
        // The two centre-in-window pictures have a single block; their B of zero size counts as
        // empty and is skipped, where drawing it would leave a dot in the corner.
        if (!p.A.isEmpty()) painter.drawRect(p.A);
        if (!p.B.isEmpty()) painter.drawRect(p.B);
        painter.setPen(Qt::red);
        painter.drawLine(p.Guide);
    }));
}

// The palette picture of a control class: a drawn sketch of what it places.
QIcon ControlIcon(const QString& className) {
    return QIcon(DrawnPicture(QSize(20, 20), [&className](QPainter& painter) {
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        const QRect box(2, 3, 15, 13);
        if (className == QLatin1String("TKlvLabel")) {
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
        } else if (className == QLatin1String("TKlvExpression")) {
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("fx"));
        } else if (className == QLatin1String("TKlvSysData")) {
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("#"));
        } else if (className == QLatin1String("TKlvImage")) {
            painter.setBrush(QColor(0x80, 0xc0, 0xff));
            painter.drawRect(box);
            painter.setBrush(QColor(0x30, 0x90, 0x30));
            painter.drawPolygon(QPolygon({{3, 15}, {9, 8}, {16, 15}}));
        } else if (className == QLatin1String("TKlvLine")) {
            painter.drawLine(3, 16, 16, 3);
        } else if (className == QLatin1String("TKlvRectangle")) {
            painter.drawRect(box);
        } else if (className == QLatin1String("TKlvEllipse")) {
            painter.drawEllipse(box);
        } else if (className == QLatin1String("TKlvBarCode")) {
            // Widths run 1, 3, 2 over and over: x = 3 gives 1, x = 5 gives 3, x = 7 gives 2.
            // Starts are only 2 apart, so wide bars merge with the next, and columns 3, 5 to 9 and
            // 11 to 15 come out black.
            for (int x = 3; x < 17; x += 2) painter.fillRect(x, 3, (x % 3) + 1, 13, Qt::black);
        } else {
            // A registered class without a sketch of its own shows the two letters after the
            // four-letter prefix, so TKlvChart would show "Ch".
            painter.drawText(box, Qt::AlignCenter, className.mid(4, 2));
        }
    }));
}

}  // namespace

// Values, ShowValues and ResetPalette use the widgets without null checks, so every builder has to
// run here. The call order also sets the order of the bars on screen.
TDesignerToolbars::TDesignerToolbars(QMainWindow& host, int langShift) {
    // Two rows: the standard and alignment toolbars, then the font and frame toolbars.
    BuildStandard(host, langShift);
    BuildAlign(host, langShift);
    host.addToolBarBreak();
    BuildFont(host, langShift);
    BuildFrame(host, langShift);
    BuildPalette(host, langShift);
}

void TDesignerToolbars::BuildStandard(QMainWindow& host, int langShift) {
    // Panels is indexed by the TKlvDToolbar value and not by build order: the alignment bar is
    // built second but sits in slot 4. The same value is the bar's bit in the Toolbars mask.
    QToolBar* bar = Panels[int(TKlvDToolbar::rtStandard)] = host.addToolBar(QString());
    // The object names of this bar and of the font, frame and alignment bars equal the entries of
    // kStoredPanels, under which panel places are stored.
    bar->setObjectName(QStringLiteral("pnlMode"));
    for (const TActionRow& row : kStandard) {
        if (!row.Field) {
            bar->addSeparator();
            continue;
        }
        const QIcon icon = row.Glyph ? GlyphIcon(QString::fromUtf8(row.Glyph))
                                     : host.style()->standardIcon(row.Icon);
        // The hint doubles as the action's text, where a remaining "&" would be taken as a
        // shortcut mark.
        const QString hint = GetString(langShift, row.Hint).remove(QLatin1Char('&'));
        QAction* action = new QAction(icon, hint, &host);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // Stores the action in the member the row points to; the host is its parent and owns it.
        this->*row.Field = action;
        bar->addAction(action);
    }
    // These two show an on or off state. This can only follow the loop, which creates the actions.
    btnKlvExplorer->setCheckable(true);
    btnKlvObjectInspector->setCheckable(true);
}

void TDesignerToolbars::BuildFont(QMainWindow& host, int langShift) {
    QToolBar* bar = Panels[int(TKlvDToolbar::rtFont)] = host.addToolBar(QString());
    bar->setObjectName(QStringLiteral("pnlFont"));
    cbFont = new TKvFontNamesCombo(bar);
    cbFont->SetDevice(TKvFontDevice::fdBoth);
    cbFont->setMinimumWidth(150);
    cbFontSize = new TKvFontSizesCombo(bar);
    cbFont->SetFontSizesCombo(cbFontSize);
    SetHint(cbFont, GetString(langShift, msg::FontsHint));
    SetHint(cbFontSize, GetString(langShift, msg::FontSizesHint));
    bar->addWidget(cbFont);
    bar->addWidget(cbFontSize);
    cbFont->OnChange = [this](TKvFontNamesCombo*) { Fire(TPropertySet::psFontName); };
    cbFontSize->OnChange = [this](TKvFontSizesCombo*) { Fire(TPropertySet::psFontSize); };
    QToolButton** styles[] = {&btnBold, &btnItalic, &btnUnderline};
    for (int i = 0; i < 3; ++i) {
        QFont font;
        font.setBold(i == 0);
        font.setItalic(i == 1);
        font.setUnderline(i == 2);
        *styles[i] = ToolButton(bar, GlyphIcon(QString(QLatin1Char("BIU"[i])), font),
                                GetString(langShift, msg::FontStyleHint + i), true);
        QObject::connect(*styles[i], &QToolButton::clicked, bar,
                         [this] { Fire(TPropertySet::psFontStyle); });
    }
    // Left, centre, right; each carries its TAlignment.
    static constexpr TAlignment kJustify[] = {TAlignment::taLeftJustify, TAlignment::taCenter,
                                              TAlignment::taRightJustify};
    static constexpr Qt::Alignment kQtJustify[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // A button group is exclusive by default, so checking one button releases the other two.
    auto* justify = new QButtonGroup(bar);
    for (int i = 0; i < 3; ++i) {
        const QIcon icon(DrawnPicture(QSize(16, 16), [i](QPainter& painter) {
            const int widths[] = {12, 8, 12, 6};
            for (int line = 0; line < 4; ++line) {
                const int w = widths[line];
                // Four lines of different lengths are set against x = 2, around x = 8 or against x
                // = 14. The line of width 8 runs from 2 to 10 when left, 4 to 12 when centred and
                // 6 to 14 when right.
                const int x = kQtJustify[i] == Qt::AlignLeft      ? 2
                              : kQtJustify[i] == Qt::AlignHCenter ? 8 - w / 2
                                                                  : 14 - w;
                painter.drawLine(x, 3 + 3 * line, x + w, 3 + 3 * line);
            }
        }));
        btnJustify[i] = ToolButton(bar, icon, GetString(langShift, msg::JustifyHint + i), true);
        justify->addButton(btnJustify[i]);
        QObject::connect(btnJustify[i], &QToolButton::clicked, bar, [this, i] {
            // The alignment is stored before Fire, because a handler that calls Values gets
            // FAlignment and not the button states.
            FAlignment = kJustify[i];
            Fire(TPropertySet::psAlignment);
        });
    }
    btnJustify[0]->setChecked(true);
    const std::tuple<TColorButton**, TColorType, int, TPropertySet> colours[] = {
        {&btnBackColor, TColorType::ctcFill, msg::BackgroundColor, TPropertySet::psBackColor},
        {&btnFrameColor, TColorType::ctcLine, msg::FrameColorHint, TPropertySet::psFrameColor},
        {&btnFontColor, TColorType::ctcText, msg::TextColorHint, TPropertySet::psFontColor},
    };
    for (const auto& [field, type, hint, kind] : colours) {
        auto* button = *field = new TColorButton(bar);
        button->SetColorType(type);
        button->SetFlat(true);
        button->setFixedSize(TColorButton::kWidth, TColorButton::kHeight);
        SetHint(button, GetString(langShift, hint));
        // The kind is copied into the lambda, since the loop's name refers to a row of a local
        // table that is gone when the button is used.
        button->OnChange = [this, kind = kind](TKvCustomColorBtn*) { Fire(kind); };
        bar->addWidget(button);
    }
    btnBackColor->SetColor(clWhite);
}

void TDesignerToolbars::BuildFrame(QMainWindow& host, int langShift) {
    QToolBar* bar = Panels[int(TKlvDToolbar::rtFrame)] = host.addToolBar(QString());
    bar->setObjectName(QStringLiteral("pnlFrame"));
    for (int i = 0; i < 4; ++i) {
        btnFrameEdge[i] =
            ToolButton(bar, FrameEdgeIcon(i), GetString(langShift, msg::FrameEdgeHint + i), true);
        QObject::connect(btnFrameEdge[i], &QToolButton::clicked, bar,
                         [this] { Fire(TPropertySet::psFrameType); });
    }
    btnTypeLine = ToolButton(bar, GlyphIcon(QStringLiteral("\u2261")),
                             GetString(langShift, msg::LineTypeHint), false);
    // The line type button changes no property by itself, so it bypasses Fire and calls its own
    // callback. The callback is looked up at each click and may be assigned after construction.
    QObject::connect(btnTypeLine, &QToolButton::clicked, bar, [this] {
        if (OnLineType) OnLineType();
    });
    cbPenStyle = new TKvBrushPenStyleCombo(bar);
    cbPenStyle->SetBrushPenMode(TKvBrushPenMode::bpmPen);
    cbPenStyle->SetShowNames(false);
    cbPenStyle->setMinimumWidth(70);
    cbPenStyle->OnChange = [this](TKvBrushPenStyleCombo*) { Fire(TPropertySet::psPenStyle); };
    cbBrushStyle = new TKvBrushPenStyleCombo(bar);
    cbBrushStyle->SetBrushPenMode(TKvBrushPenMode::bpmBrush);
    cbBrushStyle->setMinimumWidth(110);
    cbBrushStyle->OnChange = [this](TKvBrushPenStyleCombo*) { Fire(TPropertySet::psBrushStyle); };
    bar->addWidget(cbPenStyle);
    bar->addWidget(cbBrushStyle);
}

void TDesignerToolbars::BuildAlign(QMainWindow& host, int langShift) {
    QToolBar* bar = Panels[int(TKlvDToolbar::rtAlignment)] = host.addToolBar(QString());
    bar->setObjectName(QStringLiteral("pnlAlign"));
    // One index serves as picture row, message offset and TAlignCommand value. The buttons are not
    // checkable, as each click is a one-time command with no state to show.
    for (int i = 0; i < 10; ++i) {
        btnAlign[i] =
            ToolButton(bar, AlignIcon(i), GetString(langShift, msg::AlignHint + i), false);
        QObject::connect(btnAlign[i], &QToolButton::clicked, bar, [this, i] {
            if (OnAlign) OnAlign(TAlignCommand(i));
        });
    }
}

void TDesignerToolbars::BuildPalette(QMainWindow& host, int langShift) {
    auto* bar = new QToolBar(&host);
    // The palette is placed explicitly on the left; addToolBar with just a title, as the other
    // bars use it, would put it at the top.
    host.addToolBar(Qt::LeftToolBarArea, bar);
    Panels[int(TKlvDToolbar::rtElement)] = bar;
    bar->setObjectName(QStringLiteral("pnlElements"));
    bar->setIconSize(QSize(20, 20));
    grpPalette = new QButtonGroup(bar);
    auto add = [&](const QIcon& icon, const QString& hint) {
        QToolButton* button = ToolButton(bar, icon, hint, true);
        button->setFixedSize(24, 24);
        // The id is the number of buttons already in the group: 0 for the arrow, 1 for the band
        // tool, and from 2 on the registered controls. PaletteClass depends on this, so a new
        // fixed tool would shift its offset.
        grpPalette->addButton(button, grpPalette->buttons().size());
        return button;
    };
    btnArrow = add(QIcon(DrawnPicture(
                       QSize(20, 20),
                       [](QPainter& painter) {
                           painter.setBrush(Qt::black);
                           painter.drawPolygon(QPolygon(
                               {{6, 3}, {6, 16}, {9, 13}, {12, 18}, {13, 17}, {11, 12}, {15, 12}}));
                       })),
                   GetString(langShift, msg::ArrowHint));
    btnBand = add(QIcon(DrawnPicture(QSize(20, 20),
                                     [](QPainter& painter) {
                                         painter.setBrush(QColor(0xdd, 0xdd, 0xdd));
                                         painter.drawRect(2, 6, 15, 8);
                                     })),
                  GetString(langShift, msg::BandTypeName + int(TBandType::btReportTitle)));
    for (const TKlvRegisterControl& record : lstKlvControls()) {
        // A HintIndex of 1 or more is a message number and follows the language; otherwise the
        // record's own text is used as it is.
        const QString hint =
            record.HintIndex >= 1 ? GetString(langShift, record.HintIndex) : record.Hint;
        PaletteButtons.push_back(add(ControlIcon(record.ControlClassName), hint));
    }
    btnArrow->setChecked(true);
    // The signal comes from clicks and not from setChecked, so neither the initial arrow nor
    // ResetPalette calls OnPalette.
    QObject::connect(grpPalette, &QButtonGroup::idClicked, bar, [this](int tag) {
        if (OnPalette) OnPalette(tag);
    });
}

// Turns a palette button id into the class to create. Ids 0 and 1 are not controls and give
// nullptr, as does an id past the list: with 8 registered controls, 2 to 9 are valid and 10 is
// not. The list must keep the order it had when the palette was built.
const TClassInfo* TDesignerToolbars::PaletteClass(int tag) {
    const auto& controls = lstKlvControls();
    if (tag < 2 || tag - 2 >= int(controls.size())) return nullptr;
    return TKlvBand::GetClassByName(controls[tag - 2].ControlClassName);
}

// Checking the arrow is enough, as the exclusive group releases the tool that was in use.
void TDesignerToolbars::ResetPalette() { btnArrow->setChecked(true); }

// The single gate for property notifications: silent while ShowValues runs or when nobody listens.
void TDesignerToolbars::Fire(TPropertySet kind) const {
    if (!FShowing && OnProperty) OnProperty(kind);
}

TPropertyValues TDesignerToolbars::Values() const {
    TPropertyValues v;
    v.FrameTop = btnFrameEdge[0]->isChecked();
    v.FrameLeft = btnFrameEdge[1]->isChecked();
    v.FrameBottom = btnFrameEdge[2]->isChecked();
    v.FrameRight = btnFrameEdge[3]->isChecked();
    // No widget of these toolbars holds the line width, so it is kept in doFrameWidth, which
    // ShowValues fills.
    v.FrameWidth = doFrameWidth;
    v.FrameStyle = cbPenStyle->PenStyle();
    v.FrameColor = btnFrameColor->Color();
    v.BrushStyle = cbBrushStyle->BrushStyle();
    v.BackColor = btnBackColor->Color();
    v.FontColor = btnFontColor->Color();
    v.FontName = cbFont->FontName();
    v.FontSize = FontSizeFromText(cbFontSize->currentText());
    v.Bold = btnBold->isChecked();
    v.Italic = btnItalic->isChecked();
    v.Underline = btnUnderline->isChecked();
    // Read from the member, which both the justify clicks and ShowValues keep up to date.
    v.Alignment = FAlignment;
    return v;
}

void TDesignerToolbars::ShowValues(const TPropertyValues& v) {
    // Needed for the combos and colour buttons, whose OnChange leads to Fire: without it, showing
    // a newly selected control's values could be taken as an edit of that control. Keep all the
    // setters between this line and the reset at the end. The tool buttons are connected to
    // clicked, which setChecked does not emit.
    FShowing = true;
    cbFont->SetFontName(v.FontName);
    cbFontSize->setCurrentText(QString::number(v.FontSize));
    btnBold->setChecked(v.Bold);
    btnItalic->setChecked(v.Italic);
    btnUnderline->setChecked(v.Underline);
    FAlignment = v.Alignment;
    // Any alignment other than centre or right shows as left, while FAlignment keeps the exact
    // value for Values to return.
    const int justify = v.Alignment == TAlignment::taCenter         ? 1
                        : v.Alignment == TAlignment::taRightJustify ? 2
                                                                    : 0;
    btnJustify[justify]->setChecked(true);
    const bool edges[] = {v.FrameTop, v.FrameLeft, v.FrameBottom, v.FrameRight};
    for (int i = 0; i < 4; ++i) btnFrameEdge[i]->setChecked(edges[i]);
    btnBackColor->SetColor(v.BackColor);
    btnFrameColor->SetColor(v.FrameColor);
    btnFontColor->SetColor(v.FontColor);
    cbPenStyle->SetPenStyle(v.FrameStyle);
    cbBrushStyle->SetBrushStyle(v.BrushStyle);
    // Carried along without being displayed, so a later Values returns the same width.
    doFrameWidth = v.FrameWidth;
    doFrameStyle = v.FrameStyle;
    FShowing = false;
}

}  // namespace klv
