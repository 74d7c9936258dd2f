/*
 * Turns a display-format string into dialog controls and back, with a live sample. SetFormat
 * parses the string into a TFormatChoices and Show copies that into the controls. From then on a
 * change in a control runs Refresh, which gathers the controls with Choices, writes the string,
 * shows or hides pages and formats the sample. FShowing holds Refresh back while Show is filling
 * the controls. The constructor has to build the pages before it connects signals, and EditFormat
 * has to set the language before it loads a format.
 */
#include "dialogs/FormatDialog.h"

#include "expr/DisplayFormat.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// The value the number sample formats, and the date-time sample's day and fraction.
constexpr const char* kNumberSample = "-19710214";
// Day and fraction are kept apart because Refresh joins them with the locale's decimal separator:
// '.' gives 25978.9176666, ',' gives 25978,9176666.
constexpr const char* kDateSample = "25978";
constexpr const char* kTimeSample = "9176666";

// A drop-down list of fixed items; an empty item is "None", filled in with the texts.
QComboBox* ListOf(QWidget* parent, const QStringList& items) {
    // The parent owns the list. Choices reads only indexes, so the order of the items is what
    // carries meaning and their texts may be translated freely.
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// A field for one separator character. The limit of 1 does not stop the user from clearing it, so
// it is read through FirstChar.
QLineEdit* CharEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(1);
    edit->setMaximumWidth(40);
    return edit;
}

// An emptied field yields the fallback, which Choices sets to the locale's own separator, so a
// format is not written with a missing character.
QChar FirstChar(const QLineEdit* edit, QChar fallback) {
    return edit->text().isEmpty() ? fallback : edit->text().front();
}

// The checked button's index among `buttons`, 0 when none is checked.
template <size_t N>
int Checked(QRadioButton* const (&buttons)[N]) {
    // The index is cast straight to an enum or stored as a list choice, so the buttons must stand
    // in the order of those values.
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked()) return int(i);
    return 0;
}

// Checks one button and keeps a bad index inside the array: with 4 buttons, 7 checks the last and
// -1 the first. The siblings are unchecked by Qt's automatic exclusion.
template <size_t N>
void Check(QRadioButton* const (&buttons)[N], int index) {
    buttons[std::clamp(index, 0, int(N) - 1)]->setChecked(true);
}

// Fills the array with new buttons. Qt makes radio buttons with the same parent exclude each
// other, so two independent sets must not share a parent widget.
template <size_t N>
void MakeRadios(QRadioButton* (&buttons)[N], QWidget* parent, QBoxLayout* layout) {
    for (auto& b : buttons) {
        b = new QRadioButton(parent);
        layout->addWidget(b);
    }
}

QLabel* Label(QWidget* parent) { return new QLabel(parent); }

}  // namespace

TfrmFormat::TfrmFormat(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::FormatCaption);
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* lblFormat = Label(this);
    FTexts.Add(lblFormat, msg::FormatLabel);
    edFormat = new QLineEdit(this);
    // Output only: Refresh writes this field, and typing a format by hand is not supported.
    edFormat->setReadOnly(true);
    top->addWidget(lblFormat);
    top->addWidget(edFormat, 1);
    main->addLayout(top);

    auto* kindRow = new QHBoxLayout;
    auto* kinds = new QGroupBox(this);
    auto* kindLayout = new QHBoxLayout(kinds);
    MakeRadios(rbKind, kinds, kindLayout);
    // Needs the three kind names to have consecutive message ids in the order of TFormatKind,
    // since button i also stands for kind i.
    for (int i = 0; i < 3; ++i) FTexts.Add(rbKind[i], msg::FormatKindName + i);
    auto* sample = new QGroupBox(this);
    FTexts.Add(sample, msg::SampleGroup);
    lblSample = new QLabel(sample);
    lblSample->setMinimumWidth(200);
    (new QVBoxLayout(sample))->addWidget(lblSample);
    kindRow->addWidget(kinds);
    kindRow->addWidget(sample, 1);
    main->addLayout(kindRow);

    pcPages = new QTabWidget(this);
    // The pages are added in the order of the enum kStringPage to kTimePage, because Refresh
    // addresses them by those indexes. The titles are empty here; pageMessages has to list them in
    // the same order.
    pcPages->addTab(MakeStringPage(), {});
    pcPages->addTab(MakeNumberPage(), {});
    pcPages->addTab(MakeCurrencyPage(), {});
    pcPages->addTab(MakeDatePage(), {});
    pcPages->addTab(MakeTimePage(), {});
    const int pageMessages[] = {msg::StringPage, msg::NumberPage, msg::CurrencyPage, msg::DatePage,
                                msg::TimePage};
    for (int i = 0; i < 5; ++i) FTexts.AddTab(pcPages, i, pageMessages[i]);
    main->addWidget(pcPages, 1);

    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));

    // Connecting waits until the pages are in the tab widget, which makes them descendants of the
    // dialog that findChildren can reach. A control created after this point would not update the
    // sample. Choosing another radio button toggles two buttons and so runs Refresh twice, the
    // second time with the same result.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::toggled, this, [this] { Refresh(); });
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // edFormat is left out because Refresh itself sets its text; listening to it would call
    // Refresh from within Refresh.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != edFormat) connect(e, &QLineEdit::textChanged, this, [this] { Refresh(); });

    // The texts come first, with LangShift still 0, so that the lists are complete when the empty
    // format loads the locale defaults and runs the first Refresh.
    FillStringsFromRes();
    SetFormat(QString());
}

// The page is created without a parent; addTab in the constructor takes it over. The same holds
// for the other page makers.
QWidget* TfrmFormat::MakeStringPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    MakeRadios(rbCase, page, layout);
    FTexts.Add(rbCase[0], msg::FormatNone);
    // Button 0 is "None", so the case names are shifted by one: button 1 takes CaseName and button
    // 3 takes CaseName + 2. The button index is the CaseChoice.
    for (int i = 1; i < 4; ++i) FTexts.Add(rbCase[i], msg::CaseName + i - 1);
    chkTrim = new QCheckBox(page);
    FTexts.Add(chkTrim, msg::Trim);
    edMask = new QLineEdit(page);
    layout->addWidget(chkTrim);
    layout->addWidget(edMask);
    layout->addStretch();
    return page;
}

// The fields that the system default replaces sit in pnlNumber, which Refresh disables as a whole.
// The four check boxes at the bottom are children of the page instead, so they stay usable with
// the default format.
QWidget* TfrmFormat::MakeNumberPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chkNumberDefault = new QCheckBox(page);
    FTexts.Add(chkNumberDefault, msg::SystemDefaultFormat);
    layout->addWidget(chkNumberDefault);
    pnlNumber = new QWidget(page);
    auto* form = new QFormLayout(pnlNumber);
    cbDecimals = ListOf(pnlNumber, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // The blank first entry is the "None" choice, index 0; FillNoneItems gives it its text. In the
    // date and time lists that entry comes last.
    cbNegatives = ListOf(pnlNumber, {QString(), "-123", "123-", "(123)"});
    edDecimalSeparator = CharEdit(pnlNumber);
    chkThousands = new QCheckBox(pnlNumber);
    FTexts.Add(chkThousands, msg::ThousandsSeparator);
    edThousandSeparator = CharEdit(pnlNumber);
    // RoundBy is an index into this same list, so the list is taken over unchanged.
    cbRoundBy = ListOf(pnlNumber, RoundByItems());
    auto* thousands = new QHBoxLayout;
    thousands->addWidget(chkThousands);
    thousands->addWidget(edThousandSeparator);
    thousands->addStretch();
    const std::pair<int, QWidget*> rows[] = {{msg::Decimals, cbDecimals},
                                             {msg::Negatives, cbNegatives},
                                             {msg::DecimalSeparator, edDecimalSeparator},
                                             {msg::RoundBy, cbRoundBy}};
    for (const auto& [message, field] : rows) {
        QLabel* label = Label(pnlNumber);
        FTexts.Add(label, message);
        form->addRow(label, field);
    }
    // The thousands row has a check box in place of a label, so it is added outside the loop.
    // Position 3 puts it after decimals, negatives and decimal separator, and before the rounding
    // step.
    form->insertRow(3, thousands);
    layout->addWidget(pnlNumber);
    // The pairs hold the addresses of the member pointers, so the loop can store each new box in
    // its member.
    for (auto [box, message] :
         {std::pair{&chkBlankZero, msg::BlankIfZero},
          std::pair{&chkLeadingZeros, msg::LeadingZeros},
          std::pair{&chkScientific, msg::Scientific}, std::pair{&chkCurrency, msg::CurrencySign}}) {
        *box = new QCheckBox(page);
        FTexts.Add(*box, message);
        layout->addWidget(*box);
    }
    layout->addStretch();
    return page;
}

// Both position lists stay empty here. Their entries are sample amounts that depend on the locale,
// and Show fills them.
QWidget* TfrmFormat::MakeCurrencyPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chkCurrencyDefault = new QCheckBox(page);
    FTexts.Add(chkCurrencyDefault, msg::SystemDefaultFormat);
    layout->addWidget(chkCurrencyDefault);
    pnlCurrency = new QWidget(page);
    auto* form = new QFormLayout(pnlCurrency);
    edCurrencySymbol = new QLineEdit(pnlCurrency);
    cbCurrencyPosition = new QComboBox(pnlCurrency);
    cbNegCurrencyPosition = new QComboBox(pnlCurrency);
    for (const auto& [message, field] :
         {std::pair<int, QWidget*>{msg::CurrencySymbol, edCurrencySymbol},
          {msg::SymbolPosition, cbCurrencyPosition},
          {msg::NegativeSymbolPosition, cbNegCurrencyPosition}}) {
        QLabel* label = Label(pnlCurrency);
        FTexts.Add(label, message);
        form->addRow(label, field);
    }
    layout->addWidget(pnlCurrency);
    layout->addStretch();
    return page;
}

// The type buttons belong to the page and the custom fields to pnlDate, so disabling the panel
// leaves the type selectable. The type buttons get their texts in FillStringsFromRes.
QWidget* TfrmFormat::MakeDatePage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* types = new QVBoxLayout;
    MakeRadios(rbDateType, page, types);
    types->addStretch();
    layout->addLayout(types);
    pnlDate = new QWidget(page);
    auto* form = new QFormLayout(pnlDate);
    edDateSeparator = CharEdit(pnlDate);
    cbDateOrder = ListOf(pnlDate, {"DMY", "DYM", "MDY", "MYD", "YMD", "YDM"});
    // The blank item has to be last in the day, month and year lists, because FillNoneItems writes
    // "None" into the final entry.
    cbDay = ListOf(pnlDate, {"1", "01", QString()});
    cbMonth = ListOf(pnlDate, {"1", "01", "Jan", "January", QString()});
    cbYear = ListOf(pnlDate, {"99", "1999", QString()});
    for (const auto& [message, field] :
         {std::pair<int, QWidget*>{msg::DateSeparator, edDateSeparator},
          {msg::DateOrder, cbDateOrder},
          {msg::Day, cbDay},
          {msg::Month, cbMonth},
          {msg::Year, cbYear}}) {
        QLabel* label = Label(pnlDate);
        FTexts.Add(label, message);
        form->addRow(label, field);
    }
    auto* week = new QGroupBox(pnlDate);
    FTexts.Add(week, msg::DayOfWeek);
    auto* weekLayout = new QHBoxLayout(week);
    // The group box is the parent of these three, which makes them a set of their own. Their order
    // gives the DayOfWeek values 0 short, 1 long, 2 none.
    MakeRadios(rbDayOfWeek, week, weekLayout);
    FTexts.Add(rbDayOfWeek[0], msg::ShortName);
    FTexts.Add(rbDayOfWeek[1], msg::LongName);
    FTexts.Add(rbDayOfWeek[2], msg::FormatNone);
    QLabel* separator = Label(week);
    FTexts.Add(separator, msg::Separator);
    edDayOfWeekSeparator = CharEdit(week);
    weekLayout->addWidget(separator);
    weekLayout->addWidget(edDayOfWeekSeparator);
    form->addRow(week);
    layout->addWidget(pnlDate, 1);
    return page;
}

// Laid out like the date page. The 24 and 12 hour buttons are children of pnlTime while the type
// buttons are children of the page, so choosing a clock does not uncheck the type.
QWidget* TfrmFormat::MakeTimePage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* types = new QVBoxLayout;
    MakeRadios(rbTimeType, page, types);
    types->addStretch();
    layout->addLayout(types);
    pnlTime = new QWidget(page);
    auto* form = new QFormLayout(pnlTime);
    auto* clock = new QHBoxLayout;
    rb24Hour = new QRadioButton(pnlTime);
    rb12Hour = new QRadioButton(pnlTime);
    FTexts.Add(rb24Hour, msg::Hour24);
    FTexts.Add(rb12Hour, msg::Hour12);
    clock->addWidget(rb24Hour);
    clock->addWidget(rb12Hour);
    form->addRow(clock);
    edAm = new QLineEdit(pnlTime);
    edPm = new QLineEdit(pnlTime);
    // Left empty because its two entries contain the AM text, which is known only when Show runs.
    cbAmPmPosition = new QComboBox(pnlTime);
    edTimeSeparator = CharEdit(pnlTime);
    cbHour = ListOf(pnlTime, {"1", "01", QString()});
    cbMinute = ListOf(pnlTime, {"1", "01", QString()});
    cbSecond = ListOf(pnlTime, {"1", "01", QString()});
    for (const auto& [message, field] : {std::pair<int, QWidget*>{msg::AmString, edAm},
                                         {msg::PmString, edPm},
                                         {msg::AmPmPosition, cbAmPmPosition},
                                         {msg::TimeSeparator, edTimeSeparator},
                                         {msg::Hour, cbHour},
                                         {msg::Minute, cbMinute},
                                         {msg::Second, cbSecond}}) {
        QLabel* label = Label(pnlTime);
        FTexts.Add(label, message);
        form->addRow(label, field);
    }
    layout->addWidget(pnlTime, 1);
    return page;
}

// Has to be called again after LangShift changes. It sets texts only and leaves the selections as
// they are.
void TfrmFormat::FillStringsFromRes() {
    FTexts.Fill(LangShift);
    // The date and time type buttons share these four messages, whose order must be that of
    // TDateTimeType, because the button index is cast to it.
    for (QRadioButton* const* types : {rbDateType, rbTimeType}) {
        const int messages[] = {msg::LongWindowsFormat, msg::ShortWindowsFormat, msg::CustomFormat,
                                msg::FormatNone};
        for (int i = 0; i < 4; ++i) types[i]->setText(GetString(LangShift, messages[i]));
    }
    FillNoneItems();
}

// Puts the translated "None" into the blank entries: the first of cbNegatives and the last of the
// others, for example index 4 of the five in cbMonth.
void TfrmFormat::FillNoneItems() {
    const QString none = GetString(LangShift, msg::FormatNone);
    cbNegatives->setItemText(0, none);
    for (QComboBox* c : {cbDay, cbMonth, cbYear, cbHour, cbMinute, cbSecond})
        c->setItemText(c->count() - 1, none);
}

// Codes missing from the string come back as locale defaults, and Show sets the controls from the
// result, so nothing from an earlier format stays behind.
void TfrmFormat::SetFormat(const QString& format) { Show(TFormatChoices::Read(format)); }

void TfrmFormat::Show(const TFormatChoices& c) {
    // Without this flag each setter below would trigger Refresh, which would write a format from
    // controls that are only partly filled.
    FShowing = true;
    const TFormatSettings& settings = DefaultFormatSettings();
    rbKind[int(c.Kind)]->setChecked(true);
    Check(rbCase, c.CaseChoice);
    chkTrim->setChecked(c.Trim);
    edMask->setText(c.Mask);
    chkNumberDefault->setChecked(c.NumberDefault);
    cbDecimals->setCurrentIndex(c.Decimals);
    cbNegatives->setCurrentIndex(c.Negatives);
    edDecimalSeparator->setText(c.DecimalSeparator);
    chkThousands->setChecked(c.Thousands);
    edThousandSeparator->setText(c.ThousandSeparator);
    cbRoundBy->setCurrentIndex(c.RoundBy);
    chkBlankZero->setChecked(c.BlankZero);
    chkLeadingZeros->setChecked(c.LeadingZeros);
    chkScientific->setChecked(c.Scientific);
    chkCurrency->setChecked(c.CurrencySign);
    chkCurrencyDefault->setChecked(c.CurrencyDefault);
    edCurrencySymbol->setText(c.CurrencySymbol);
    // The positions are shown as the amounts they give with the locale's symbol.
    cbCurrencyPosition->clear();
    cbNegCurrencyPosition->clear();
    // A copy, so that trying out the positions does not alter the default settings shared with
    // other code.
    TFormatSettings positions = settings;
    for (int i = 0; i < 4; ++i) {
        positions.CurrencyFormat = i;
        cbCurrencyPosition->addItem(CurrencyText(QStringLiteral("1"), false, positions));
    }
    // Entry i is the amount formatted with code i, so the list index can be stored directly as
    // NegCurrencyPosition, 0 to 15.
    for (int i = 0; i < 16; ++i) {
        positions.NegCurrFormat = i;
        cbNegCurrencyPosition->addItem(CurrencyText(QStringLiteral("1"), true, positions));
    }
    // Selected only after refilling, since clear() drops the selection and the first item added to
    // an empty list becomes current.
    cbCurrencyPosition->setCurrentIndex(c.CurrencyPosition);
    cbNegCurrencyPosition->setCurrentIndex(c.NegCurrencyPosition);
    Check(rbDateType, int(c.DateType));
    edDateSeparator->setText(c.DateSeparator);
    cbDateOrder->setCurrentIndex(c.DateOrder);
    cbDay->setCurrentIndex(c.Day);
    cbMonth->setCurrentIndex(c.Month);
    cbYear->setCurrentIndex(c.Year);
    Check(rbDayOfWeek, c.DayOfWeek);
    edDayOfWeekSeparator->setText(c.DayOfWeekSeparator);
    Check(rbTimeType, int(c.TimeType));
    (c.Hour24 ? rb24Hour : rb12Hour)->setChecked(true);
    edAm->setText(c.AmString);
    edPm->setText(c.PmString);
    // Rebuilt for the loaded AM text: "AM" gives "AM 12:00" at index 0, before the time, and
    // "12:00 AM" at index 1, after it.
    cbAmPmPosition->clear();
    cbAmPmPosition->addItems(
        {c.AmString + QStringLiteral(" 12:00"), QStringLiteral("12:00 ") + c.AmString});
    cbAmPmPosition->setCurrentIndex(c.AmPmPosition);
    edTimeSeparator->setText(c.TimeSeparator);
    cbHour->setCurrentIndex(c.Hour);
    cbMinute->setCurrentIndex(c.Minute);
    cbSecond->setCurrentIndex(c.Second);
    // The flag has to be cleared before the call, because Refresh returns at once while it is set.
    // This single call replaces the ones held back above.
    FShowing = false;
    Refresh();
}

// The reverse of Show. It reads hidden and disabled controls too, so choices on another page
// survive a switch of kind. Starting from the locale defaults supplies the fallbacks for cleared
// separator fields.
TFormatChoices TfrmFormat::Choices() const {
    TFormatChoices c = TFormatChoices::Defaults();
    c.Kind = TFormatKind(Checked(rbKind));
    c.CaseChoice = Checked(rbCase);
    c.Trim = chkTrim->isChecked();
    c.Mask = edMask->text();
    c.NumberDefault = chkNumberDefault->isChecked();
    c.Decimals = cbDecimals->currentIndex();
    c.Negatives = cbNegatives->currentIndex();
    // c still holds the locale's separator when it is passed as the fallback, so a cleared field
    // means the locale's character. The other separators work alike.
    c.DecimalSeparator = FirstChar(edDecimalSeparator, c.DecimalSeparator);
    c.Thousands = chkThousands->isChecked();
    c.ThousandSeparator = FirstChar(edThousandSeparator, c.ThousandSeparator);
    c.RoundBy = cbRoundBy->currentIndex();
    c.BlankZero = chkBlankZero->isChecked();
    c.LeadingZeros = chkLeadingZeros->isChecked();
    c.Scientific = chkScientific->isChecked();
    c.CurrencySign = chkCurrency->isChecked();
    c.CurrencyDefault = chkCurrencyDefault->isChecked();
    // Taken as typed, so unlike the separators an empty symbol stays empty.
    c.CurrencySymbol = edCurrencySymbol->text();
    c.CurrencyPosition = cbCurrencyPosition->currentIndex();
    c.NegCurrencyPosition = cbNegCurrencyPosition->currentIndex();
    c.DateType = TDateTimeType(Checked(rbDateType));
    c.DateSeparator = FirstChar(edDateSeparator, c.DateSeparator);
    c.DateOrder = cbDateOrder->currentIndex();
    c.Day = cbDay->currentIndex();
    c.Month = cbMonth->currentIndex();
    c.Year = cbYear->currentIndex();
    c.DayOfWeek = Checked(rbDayOfWeek);
    c.DayOfWeekSeparator = FirstChar(edDayOfWeekSeparator, c.DayOfWeekSeparator);
    c.TimeType = TDateTimeType(Checked(rbTimeType));
    c.Hour24 = rb24Hour->isChecked();
    c.AmString = edAm->text();
    c.PmString = edPm->text();
    c.AmPmPosition = cbAmPmPosition->currentIndex();
    c.TimeSeparator = FirstChar(edTimeSeparator, c.TimeSeparator);
    c.Hour = cbHour->currentIndex();
    c.Minute = cbMinute->currentIndex();
    c.Second = cbSecond->currentIndex();
    return c;
}

// Computed afresh from the controls by the same steps that fill edFormat in Refresh, so the two
// agree.
QString TfrmFormat::GetFormatString() const { return Choices().Write(); }

void TfrmFormat::Refresh() {
    // Show is still filling the controls and calls this again when it is done.
    if (FShowing) return;
    const TFormatChoices c = Choices();
    const bool character = c.Kind == TFormatKind::Character;
    const bool number = c.Kind == TFormatKind::Number;
    const bool dateTime = c.Kind == TFormatKind::DateTime;
    pcPages->setTabVisible(kStringPage, character);
    pcPages->setTabVisible(kNumberPage, number);
    // The currency page needs both the number kind and the currency sign box, so clearing that box
    // hides the page at once.
    pcPages->setTabVisible(kCurrencyPage, number && c.CurrencySign);
    pcPages->setTabVisible(kDatePage, dateTime);
    pcPages->setTabVisible(kTimePage, dateTime);
    // Disabling a panel greys out its fields but keeps their values, so they are back when the
    // default is switched off again.
    pnlNumber->setEnabled(!c.NumberDefault);
    pnlCurrency->setEnabled(!c.CurrencyDefault);
    pnlDate->setEnabled(c.DateType == TDateTimeType::Custom);
    pnlTime->setEnabled(c.TimeType == TDateTimeType::Custom);
    edThousandSeparator->setEnabled(c.Thousands);

    const QString format = c.Write();
    edFormat->setText(format);
    const TFormatSettings& settings = DefaultFormatSettings();
    QString value;
    if (character)
        value = GetString(LangShift, msg::SampleText);
    else if (number)
        value = QString::fromLatin1(kNumberSample);
    else
        value = QLatin1String(kDateSample) + settings.DecimalSeparator + QLatin1String(kTimeSample);
    // The sample is formatted for the width of its label, measured in characters as wide as "0".
    const int digits = CharsInWidth(lblSample->width(),
                                    lblSample->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    lblSample->setText(GetTextByFormat(value, format, digits, settings));
}

// Runs the dialog modally. On cancel, `format` is left untouched.
bool EditFormat(QString& format, int langShift, QWidget* parent) {
    TfrmFormat dialog(parent);
    // The constructor filled the texts with language shift 0, so they are filled again here.
    // SetFormat follows because its Refresh takes the character sample in the language set by now.
    dialog.LangShift = langShift;
    dialog.FillStringsFromRes();
    dialog.SetFormat(format);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The string is built anew from the choices; the input text itself is not kept, even when
    // nothing was changed.
    format = dialog.GetFormatString();
    return true;
}

}  // namespace klv
