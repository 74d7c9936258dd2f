/*
 * Implements string lists with an object pointer attached to each item, in two layers. TStrings
 * builds searching, text, delimited, name/value and streaming operations on a few primitives such
 * as Count, Get, InsertObject, Delete and Clear, which TStringList supplies over a vector. Bulk
 * changes run between BeginUpdate and EndUpdate; the outermost pair reaches SetUpdateState,
 * through which TStringList fires OnChanging once before and OnChange once after. While sorted,
 * TStringList places added items by CompareStrings order so that Find can use a binary search, and
 * it refuses insertion at a given index and replacement of text.
 */
#include "platform/core/Strings.h"

#include "platform/core/Filer.h"

#include <algorithm>

namespace klv {

// ----- TStrings -----------------------------------------------------------------------------

int TStrings::AddObject(const QString& value, void* object) {
    // Taken before the insertion, when the count equals the index the new last item will get.
    const int index = Count();
    InsertObject(index, value, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Strings(i), strings.Objects(i));
    EndUpdate();
}

int TStrings::CompareStrings(const QString& a, const QString& b) const {
    return QString::compare(a, b, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TStrings::IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TStrings::IndexOf(const QString& value) const {
    for (int i = 0; i < Count(); ++i) {
        if (CompareStrings(Get(i), value) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        const QString line = Get(i);
        // The first separator ends the name: with '=' the line "a=b=c" has the name "a" and the
        // value "b=c". A line without a separator has no name and cannot match, not even an empty
        // one.
        const qsizetype at = line.indexOf(FNameValueSeparator);
        if (at >= 0 && CompareStrings(line.left(at), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetObject(i) == object) return i;
    }
    return -1;
}

QString TStrings::Text() const {
    QString text;
    // The last item gets a line break too: "a" and "b" with "\n" give "a\nb\n".
    for (int i = 0; i < Count(); ++i) text += Get(i) + FLineBreak;
    return text;
}

// Splits at CR, LF or CRLF, whatever FLineBreak holds. Empty lines are kept: "a\r\n\nb" gives "a",
// "" and "b".
void TStrings::SetText(const QString& text) {
    BeginUpdate();
    Clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        Add(text.mid(start, i - start));
        // Steps over the LF of a CRLF pair, which would otherwise count as a second break and add
        // an empty item.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Takes a last line that has no break after it. A text that ends in a break has nothing left
    // here, so no extra empty item appears.
    if (start < text.size()) Add(text.mid(start));
    EndUpdate();
}

QString TStrings::JoinDelimited(QChar delimiter, QChar quoteChar, bool strict) const {
    // One empty item would otherwise produce the same empty string as an empty list.
    // SplitDelimited turns the two quotes back into one empty item.
    if (Count() == 1 && Get(0).isEmpty()) return QString(2, quoteChar);
    QString out;
    for (int i = 0; i < Count(); ++i) {
        const QString item = Get(i);
        // Quotes an item that SplitDelimited would otherwise cut apart or misread. Outside strict
        // mode that includes spaces and control characters, since they separate items there. In
        // comma text, a b becomes "a b" and x"y becomes "x""y".
        const bool quote = std::any_of(item.begin(), item.end(), [&](QChar c) {
            return c == quoteChar || c == delimiter || (!strict && c <= ' ');
        });
        if (i > 0) out += delimiter;
        if (quote) {
            QString doubled = item;
            doubled.replace(quoteChar, QString(2, quoteChar));
            out += quoteChar + doubled + quoteChar;
        } else {
            out += item;
        }
    }
    return out;
}

void TStrings::SplitDelimited(const QString& text, QChar delimiter, QChar quoteChar, bool strict) {
    const qsizetype n = text.size();
    qsizetype p = 0;
    // Outside strict mode blanks are skipped around items and also end an unquoted one: in comma
    // text, a b,"c,d" gives the three items a, b and c,d.
    auto blank = [&](qsizetype at) { return !strict && at < n && text[at] <= ' '; };
    auto skipBlanks = [&] {
        while (blank(p)) ++p;
    };
    BeginUpdate();
    Clear();
    skipBlanks();
    while (p < n) {
        QString item;
        if (text[p] == quoteChar) {
            for (++p; p < n; ++p) {
                if (text[p] == quoteChar) {
                    // A doubled quote stands for one quote character inside the item; a single one
                    // closes it. Without a closing quote the item runs to the end of the text.
                    if (p + 1 < n && text[p + 1] == quoteChar) {
                        item += quoteChar;
                        ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p];
            }
        } else {
            const qsizetype start = p;
            while (p < n && text[p] != delimiter && !blank(p)) ++p;
            item = text.mid(start, p - start);
        }
        Add(item);
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            // A delimiter at the very end is followed by one more empty item, which the loop would
            // miss because p reaches n: "a," gives "a" and "".
            if (p + 1 == n) Add(QString());
            ++p;
            skipBlanks();
        }
    }
    EndUpdate();
}

QString TStrings::DelimitedText() const {
    return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const QString& text) {
    SplitDelimited(text, FDelimiter, FQuoteChar, FStrictDelimiter);
}

QString TStrings::CommaText() const { return JoinDelimited(',', '"', false); }

void TStrings::SetCommaText(const QString& text) { SplitDelimited(text, ',', '"', false); }

QString TStrings::Names(int index) const {
    const QString line = Get(index);
    const qsizetype at = line.indexOf(FNameValueSeparator);
    return at >= 0 ? line.left(at) : QString();
}

QString TStrings::ValueFromIndex(int index) const {
    const QString line = Get(index);
    const qsizetype at = line.indexOf(FNameValueSeparator);
    return at >= 0 ? line.mid(at + 1) : QString();
}

QString TStrings::Values(const QString& name) const {
    const int index = IndexOfName(name);
    return index >= 0 ? ValueFromIndex(index) : QString();
}

void TStrings::SetValues(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    // Setting an empty value removes the line, and does nothing when the name is not found.
    if (value.isEmpty()) {
        if (index >= 0) Delete(index);
        return;
    }
    const QString line = name + FNameValueSeparator + value;
    if (index >= 0)
        Put(index, line);
    else
        Add(line);
}

void TStrings::BeginUpdate() {
    // Calls may nest; only the change from 0 to 1, and back to 0 in EndUpdate, is passed on to
    // SetUpdateState.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // The first test keeps the count from going negative on an EndUpdate without a BeginUpdate.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i) {
        // Compares the text exactly, whatever the case sensitivity of the list; attached objects
        // are not compared.
        if (Get(i) != other.Get(i)) return false;
    }
    return true;
}

void TStrings::Assign(const TPersistent& source) {
    const auto* strings = dynamic_cast<const TStrings*>(&source);
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    // Clear below would empty the source before it is copied.
    if (strings == this) return;
    BeginUpdate();
    Clear();
    FDelimiter = strings->FDelimiter;
    FQuoteChar = strings->FQuoteChar;
    FNameValueSeparator = strings->FNameValueSeparator;
    FLineBreak = strings->FLineBreak;
    FStrictDelimiter = strings->FStrictDelimiter;
    AddStrings(*strings);
    EndUpdate();
}

// Streams the items as one list value named "Strings". An empty list reports no data, so a writing
// filer can leave it out. Reading replaces the present items.
void TStrings::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        QStringLiteral("Strings"),
        [this](const TStreamValue& value) {
            if (value.Type != TValueType::vaList)
                throw EReadError(QStringLiteral("Property Strings: expected a list of strings"));
            BeginUpdate();
            Clear();
            for (const TStreamValue& item : value.List) {
                if (!item.IsString()) {
                    // Must come before the throw: with the update count left above zero, a
                    // TStringList would stop firing its change events.
                    EndUpdate();
                    throw EReadError(QStringLiteral("Property Strings: item at offset %1 is not "
                                                    "a string")
                                         .arg(item.Offset));
                }
                Add(item.Text);
            }
            EndUpdate();
        },
        [this] {
            TStreamValue list;
            list.Type = TValueType::vaList;
            for (int i = 0; i < Count(); ++i) list.List.push_back(TStreamValue::String(Get(i)));
            return list;
        },
        Count() > 0);
}

// ----- TStringList --------------------------------------------------------------------------

void TStringList::CheckIndex(int index) const {
    // The callers index FItems directly after this check and rely on IndexError to throw.
    if (index < 0 || index >= Count()) IndexError(index);
}

void TStringList::Changing() {
    if (!FUpdating && OnChanging) OnChanging();
}

void TStringList::Changed() {
    if (!FUpdating && OnChange) OnChange();
}

void TStringList::SetUpdateState(bool updating) {
    // The order matters, because both events are silent while FUpdating is set: Changing has to
    // run before it is raised, and Changed after it is lowered.
    if (updating) Changing();
    FUpdating = updating;
    if (!updating) Changed();
}

QString TStringList::Get(int index) const {
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Text;
}

void* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Object;
}

void TStringList::Put(int index, const QString& value) {
    if (FSorted) throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(index);
    Changing();
    FItems[static_cast<size_t>(index)].Text = value;
    Changed();
}

void TStringList::PutObject(int index, void* object) {
    // Allowed on a sorted list, since the order depends on the text alone.
    CheckIndex(index);
    Changing();
    FItems[static_cast<size_t>(index)].Object = object;
    Changed();
}

int TStringList::AddObject(const QString& value, void* object) {
    if (!FSorted) return TStrings::AddObject(value, object);
    int index = 0;
    // Find sets index even without a match, to the place that keeps the order. With dupIgnore the
    // existing item's index is returned and the passed object is not stored; where duplicates are
    // accepted, the new item goes in front of its equals.
    if (Find(value, index)) {
        if (FDuplicates == TDuplicates::dupIgnore) return index;
        if (FDuplicates == TDuplicates::dupError)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
    }
    Changing();
    FItems.insert(FItems.begin() + index, Item{value, object});
    Changed();
    return index;
}

void TStringList::InsertObject(int index, const QString& value, void* object) {
    if (FSorted) throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    // An index equal to Count() is valid and appends, which TStrings::AddObject depends on.
    if (index < 0 || index > Count()) IndexError(index);
    Changing();
    FItems.insert(FItems.begin() + index, Item{value, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list fires no events.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

bool TStringList::Find(const QString& value, int& index) const {
    // Needs items already in CompareStrings order. In a, c, e the search for c gives index 1 and
    // true; for d it gives 2, the insertion point, and false. Among equal items the first is
    // found.
    const auto it = std::lower_bound(
        FItems.begin(), FItems.end(), value,
        [this](const Item& item, const QString& v) { return CompareStrings(item.Text, v) < 0; });
    index = static_cast<int>(it - FItems.begin());
    return it != FItems.end() && CompareStrings(it->Text, value) == 0;
}

int TStringList::IndexOf(const QString& value) const {
    if (!FSorted) return TStrings::IndexOf(value);
    int index = 0;
    return Find(value, index) ? index : -1;
}

void TStringList::Sort() {
    Changing();
    // A stable sort keeps items that compare equal, such as "A" and "a" without case sensitivity,
    // in their previous relative order.
    std::stable_sort(FItems.begin(), FItems.end(), [this](const Item& a, const Item& b) {
        return CompareStrings(a.Text, b.Text) < 0;
    });
    Changed();
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    Changed();
}

void TStringList::SetSorted(bool value) {
    // Items are put in order before the flag is set, as Find and AddObject trust the order once
    // FSorted is true.
    if (value && !FSorted) Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == CaseSensitive()) return;
    // Has to precede Sort, which compares through the new setting. A sorted list must be reordered
    // here, or the binary search would use a different order from the one the items are in.
    TStrings::SetCaseSensitive(value);
    if (FSorted) Sort();
}

}  // namespace klv
