/*
 * Writes report definitions, prepared reports and metafiles out as indented text, and finds the
 * datasets a report's expressions name. For the datasets, ReportExpressionTexts gathers the raw
 * expression texts, DatasetNamesIn scans one text, and DatasetsReferenced merges the results for
 * the last line of DescribeReport. The gathered texts also serve the parameter checks, which
 * search them for conversion calls. The functions share no state; each builds and returns its own
 * text or list.
 */
#include "apps/kalvento/ReportInfo.h"

#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QTextStream>
#include <algorithm>
#include <map>

namespace klv::cli {

namespace {

// The enum value is the index into the list, so the names must stand in the order of the enum. A
// value outside the list is printed as its number instead of being read out of bounds.
template <class E>
QString NameOf(const QStringList& names, E value) {
    const auto i = static_cast<qsizetype>(value);
    return i >= 0 && i < names.size() ? names[i] : QString::number(i);
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

QString YesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

// What a control shows: a label its text, an expression its expression, system data its kind.
QString ControlContent(const TKlvControl& control) {
    // The pointer form of dynamic_cast gives null on a mismatch, so the kinds can be tried in
    // turn. Any other control yields an empty text, and DescribeReport then leaves out the colon
    // as well.
    if (auto* sys = dynamic_cast<const TKlvSysData*>(&control))
        return NameOf(KlvSysDataTypeNames(), sys->SysData());
    if (auto* expr = dynamic_cast<const TKlvExpression*>(&control)) {
        QString text = QStringLiteral("= ") + expr->Expression();
        // The calculation and the point where it resets are only shown when there is a
        // calculation; a plain expression ends after its text.
        if (expr->Calculation().CalcType() != TCalcType::ctNothing)
            text += QStringLiteral(" (%1, %2)")
                        .arg(NameOf(CalcTypeNames(), expr->Calculation().CalcType()),
                             NameOf(ResetTypeNames(), expr->Calculation().ResetType()));
        return text;
    }
    if (dynamic_cast<const TKlvLabel*>(&control)) return Quoted(control.DisplayName());
    return QString();
}

// The extra facts of a control or band that change what prints.
QString Conditions(const TKlvControl& control) {
    // The result brings its own leading space and brackets, for example " [show if Total > 0;
    // hidden]", and is empty when nothing applies, so callers can append it without a test.
    QStringList parts;
    if (!control.KvPrintWhen().ShowIf().isEmpty())
        parts << QStringLiteral("show if ") + control.KvPrintWhen().ShowIf();
    if (!control.KvPrintWhen().HideWhen().isEmpty())
        parts << QStringLiteral("hide when ") + control.KvPrintWhen().HideWhen();
    if (control.HighLights().Count() > 0)
        parts << QStringLiteral("%1 highlight(s)").arg(control.HighLights().Count());
    if (!control.Visible()) parts << QStringLiteral("hidden");
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" [") + parts.join(QStringLiteral("; ")) + u']';
}

// The first spelling stays: after "Orders", a later "ORDERS" is dropped. Empty names are ignored.
void AppendUnique(QStringList& list, const QString& name) {
    if (!name.isEmpty() && !list.contains(name, Qt::CaseInsensitive)) list << name;
}

}  // namespace

QStringList ReportExpressionTexts(const TKalvento& report) {
    QStringList texts;
    // Used for bands as well as controls, since both carry print conditions and highlights. Unset
    // conditions go in as empty texts, which is harmless to the scan because an empty text names
    // no dataset.
    auto addControl = [&](const TKlvControl& c) {
        texts << c.KvPrintWhen().ShowIf() << c.KvPrintWhen().HideWhen();
        for (int h = 0; h < c.HighLights().Count(); ++h)
            texts << c.HighLights().Items(h)->Expression();
        if (auto* expr = dynamic_cast<const TKlvExpression*>(&c)) texts << expr->Expression();
    };
    // The order here becomes the order of the dataset list: each band, then its controls, and the
    // variables last.
    for (const TKlvBand* band : report.Bands()) {
        addControl(*band);
        texts << band->Expression() << band->OutlineExpression();
        for (const TKlvControl* control : band->Objects()) addControl(*control);
    }
    for (int v = 0; v < report.Variables().Count(); ++v)
        texts << report.Variables().Items(v)->Expression();
    return texts;
}

QStringList DatasetsReferenced(const TKalvento& report) {
    QStringList datasets;
    for (const QString& expression : ReportExpressionTexts(report))
        for (const QString& name : DatasetNamesIn(expression)) AppendUnique(datasets, name);
    return datasets;
}

// A single pass in which every branch moves i forward by at least one, which is what ends the
// loop. In "Orders.Total * 1.5 + [Order Lines.Qty]" the first run stops at "*" and gives Orders,
// 1.5 is skipped as a number, and the bracket gives Order Lines.
QStringList DatasetNamesIn(const QString& expression) {
    QStringList names;
    auto addName = [&](const QString& name) {
        // A name without a dot, or with the dot in first place, has no dataset part and adds
        // nothing. Only the first dot separates: "A.B.C" gives A.
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0) AppendUnique(names, name.left(dot).trimmed());
    };
    const qsizetype n = expression.size();
    auto isSymbolStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isSymbolChar = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u' ' || c == u'[' ||
               c == u']';
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = expression[i];
        if (c == u'\'') {  // a string literal; '' stands for one quote
            // In 'it''s' the doubled quote is stepped over as a pair and the scan goes on; a
            // single quote ends it, and the increment after the loop passes that closing quote. An
            // unterminated literal runs to the end of the text, so nothing in it is taken for a
            // name.
            for (++i; i < n; ++i)
                if (expression[i] == u'\'') {
                    if (i + 1 < n && expression[i + 1] == u'\'')
                        ++i;
                    else
                        break;
                }
            ++i;
        } else if (c == u'[') {
            // Without a closing bracket the rest of the text is the name, and i ends beyond n,
            // which stops the outer loop.
            const qsizetype end = expression.indexOf(u']', i + 1);
            const qsizetype stop = end < 0 ? n : end;
            addName(expression.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (isSymbolStart(c)) {
            // A digit may continue a symbol but not start one. Brackets inside the run are
            // accepted and then removed, so "Orders.[Unit Price]" is read as one name and gives
            // Orders.
            qsizetype end = i + 1;
            while (end < n && isSymbolChar(expression[end])) ++end;
            QString symbol = expression.mid(i, end - i);
            symbol.remove(u'[').remove(u']');
            addName(symbol);
            i = end;
        } else if (c.isDigit()) {  // a number: its "." is no dataset separator
            // The exponent letter belongs to the number: in 1.5E3 the E would otherwise start a
            // symbol run of its own.
            while (i < n && (expression[i].isDigit() || expression[i] == u'.' ||
                             expression[i] == u'e' || expression[i] == u'E'))
                ++i;
        } else {
            ++i;
        }
    }
    return names;
}

QString DescribeReport(const TKalvento& report) {
    QString text;
    QTextStream out(&text);
    const TKvProperty& props = report.KvProperty();
    if (!props.Title().isEmpty()) out << "Title: " << props.Title() << '\n';
    if (!props.Author().isEmpty()) out << "Author: " << props.Author() << '\n';
    out << "Bars: " << report.BarNumber() << ", columns: " << report.ColumnNumber()
        << ", column space: " << report.ColumnSpace() << ", two-pass: " << YesNo(report.TwoPass())
        << '\n';
    out << "Paper: " << NameOf(KlvPaperSizeNames(), report.PrinterSetting().PaperSize()) << ", "
        << NameOf(KlvPrinterOrientationNames(), report.PrinterSetting().Orientation()) << '\n';

    out << "Bands: " << report.BandCount() << '\n';
    for (const TKlvBand* band : report.Bands()) {
        out << "  " << NameOf(BandTypeNames(), band->BandType()) << ' ' << band->DisplayName()
            << ", height " << band->Height() << ", " << band->ObjectCount() << " control(s)";
        // Only a group band with an expression gets this part; other bands show their conditions
        // straight after the control count.
        if (band->IsGroup() && !band->Expression().isEmpty())
            out << ", group " << band->Expression();
        out << Conditions(*band) << '\n';
        for (const TKlvControl* control : band->Objects()) {
            out << "    " << control->ClassName() << ' ' << control->DisplayName() << " at "
                << control->Left() << ',' << control->Top() << " size " << control->Width() << 'x'
                << control->Height();
            const QString content = ControlContent(*control);
            if (!content.isEmpty()) out << ": " << content;
            out << Conditions(*control) << '\n';
        }
    }

    QStringList groups;
    // AssignGroups fills the list, so the count can only be written after the call.
    report.AssignGroups(true, groups);
    out << "Groups: " << groups.size() << '\n';
    for (const QString& group : groups) out << "  " << group << '\n';

    out << "Variables: " << report.Variables().Count() << '\n';
    for (int v = 0; v < report.Variables().Count(); ++v) {
        const TKlvVariable& var = *report.Variables().Items(v);
        out << "  " << var.Name() << " = " << var.Expression() << " ("
            << NameOf(CalcTypeNames(), var.Calculation().CalcType()) << ", "
            << NameOf(ResetTypeNames(), var.Calculation().ResetType()) << ")\n";
    }

    out << "Parameters: " << report.Parameters().Count() << '\n';
    for (int p = 0; p < report.Parameters().Count(); ++p) {
        const TKlvParameter& param = *report.Parameters().Items(p);
        out << "  " << param.Name();
        if (!param.DisplayLabel().isEmpty()) out << ' ' << Quoted(param.DisplayLabel());
        // A null and an empty value are both left out together with the "=", so a parameter
        // without a value shows just its name, label, mode and editor.
        if (!param.Value().IsNull() && !param.Value().IsEmpty())
            out << " = " << param.Value().AsString();
        out << " (" << NameOf(KlvParameterModeNames(), param.ParameterMode()) << ", "
            << NameOf(KlvParameterEditorNames(), param.ParameterEditor()) << ")\n";
    }

    const QStringList datasets = DatasetsReferenced(report);
    out << "Datasets referenced: "
        << (datasets.isEmpty() ? QStringLiteral("(none)") : datasets.join(QStringLiteral(", ")))
        << '\n';
    return text;
}

QString DescribePrepared(const TPreparedReport& prepared) {
    QString text;
    QTextStream out(&text);
    // These lines are written even when a field is empty, unlike the title and author in
    // DescribeReport. The page count held in the report and the number of pages actually stored
    // are separate figures, so both appear.
    out << "Title: " << prepared.Title << '\n'
        << "Author: " << prepared.Author << '\n'
        << "Subject: " << prepared.Subject << '\n'
        << "Keywords: " << prepared.Keywords << '\n'
        << "Pages: " << prepared.NumPages << ", bars: " << prepared.NumBars
        << ", stored pages: " << prepared.Pages.size() << '\n';
    // Page sizes in order of first appearance, with how many pages have each.
    std::vector<std::pair<QString, int>> sizes;
    // A list searched from the start keeps the order of first appearance, which a map sorted by
    // its key would lose. Pages of sizes A, B, A give A with 2 and B with 1.
    for (const auto& page : prepared.Pages) {
        const QString size =
            QStringLiteral("%1 x %2").arg(page->PageWidth()).arg(page->PageHeight());
        auto it = std::find_if(sizes.begin(), sizes.end(),
                               [&](const auto& s) { return s.first == size; });
        if (it == sizes.end())
            sizes.emplace_back(size, 1);
        else
            ++it->second;
    }
    out << "Page sizes (screen pixels):\n";
    for (const auto& [size, count] : sizes) out << "  " << size << ": " << count << " page(s)\n";
    return text;
}

QString DescribeMetafile(const QByteArray& emf) {
    const TMetafileEnumerator enumerator(emf);
    const TEmfHeader& h = enumerator.Header();
    struct TTally {
        int Count = 0;
        qint64 Bytes = 0;
    };
    // The map keeps the record names sorted, and the order of equal counts in the final list
    // depends on that.
    std::map<QString, TTally> tally;
    int records = 0;
    TReferenceDevice device;
    enumerator.Enumerate(device, [&](const TEmfRecord& record, THandleTable&, TReferenceDevice&) {
        // A name seen for the first time gets a new entry with both totals at zero.
        TTally& t = tally[EmfRecordName(record.Type())];
        ++t.Count;
        t.Bytes += record.Size();
        ++records;
        return true;
    });

    QString text;
    QTextStream out(&text);
    auto rect = [](const QRect& r) {
        // QRect's right and bottom lie inside the rectangle: one with left 0 and width 100 prints
        // 0 and 99.
        return QStringLiteral("%1,%2 - %3,%4")
            .arg(r.left())
            .arg(r.top())
            .arg(r.right())
            .arg(r.bottom());
    };
    // The record count stated by the header stands beside the number enumerated, so a file where
    // the two differ can be recognised.
    out << "Bounds (device pixels): " << rect(h.Bounds) << '\n'
        << "Frame (0.01 mm): " << rect(h.Frame) << '\n'
        << "Reference device: " << h.DevicePixels.width() << " x " << h.DevicePixels.height()
        << " pixels, " << h.DeviceMillimeters.width() << " x " << h.DeviceMillimeters.height()
        << " mm\n"
        << "Size: " << h.Bytes << " bytes, " << h.Records << " records in the header, " << records
        << " read\n"
        << "Handles: " << h.Handles << ", palette entries: " << h.PalEntries << '\n';
    if (!h.Creator.isEmpty() || !h.Description.isEmpty())
        out << "Description: " << h.Creator
            << (h.Description.isEmpty() ? QString() : QStringLiteral(" / ") + h.Description)
            << '\n';
    std::vector<std::pair<QString, TTally>> rows(tally.begin(), tally.end());
    // The sort must be stable: it compares counts only and leaves ties in the map's name order.
    // With A 3, B 3 and C 5 the rows become C, A, B.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.Count > b.second.Count; });
    out << "Records by type:\n";
    for (const auto& [name, t] : rows)
        out << "  " << name << ": " << t.Count << " (" << t.Bytes << " bytes)\n";
    return text;
}

}  // namespace klv::cli
