#pragma once
// TStrings and TStringList: ordered lists of text lines, each with an optional object pointer.
//
// Text joins the lines with LineBreak (default "\n"; set "\r\n" where a reader expects it) and
// ends every line, the last one included, with it. Setting Text splits at CR LF, LF or a lone CR;
// a break at the very end does not add an empty line.
//
// Lookups (IndexOf, IndexOfName, Values, Find) ignore case unless CaseSensitive is set; the
// comparison is by character code, independent of the process locale.
//
// Objects are not owned: the list stores the pointers and never frees them.
//
// In a component stream a list is the defined property "Strings": a vaList of string values.

#include "platform/core/Component.h"

#include <QString>
#include <functional>
#include <vector>

namespace klv {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    QString Strings(int index) const { return Get(index); }  // EListError outside 0..Count()-1
    void SetStrings(int index, const QString& value) { Put(index, value); }
    void* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, void* object) { PutObject(index, object); }

    int Add(const QString& value) { return AddObject(value, nullptr); }
    virtual int AddObject(const QString& value, void* object);
    void AddStrings(const TStrings& strings);
    void Insert(int index, const QString& value) { InsertObject(index, value, nullptr); }
    virtual void InsertObject(int index, const QString& value, void* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    virtual int IndexOf(const QString& value) const;  // -1 if absent
    int IndexOfName(const QString& name) const;
    int IndexOfObject(const void* object) const;

    QString Text() const;
    void SetText(const QString& text);
    // Delimiter-separated lines; an item is quoted (QuoteChar, doubled inside) when it holds the
    // delimiter, the quote character or, unless StrictDelimiter, a blank or control character.
    // Reading without StrictDelimiter also splits at blanks outside quotes.
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    // DelimitedText with ',' and '"', blanks splitting.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    // "name=value" lines (NameValueSeparator).
    QString Names(int index) const;  // "" for a line without separator
    QString ValueFromIndex(int index) const;
    QString Values(const QString& name) const;                  // "" when absent
    void SetValues(const QString& name, const QString& value);  // an empty value deletes the line

    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar c) { FDelimiter = c; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar c) { FQuoteChar = c; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }
    const QString& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const QString& value) { FLineBreak = value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    virtual void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    // Nested; change notices are held back until the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool Equals(const TStrings& other) const;  // same lines, same order, case-sensitive

    // Copies lines, objects and the text options from another TStrings.
    void Assign(const TPersistent& source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& value) = 0;
    virtual void* GetObject(int index) const = 0;
    virtual void PutObject(int index, void* object) = 0;
    virtual void SetUpdateState(bool updating);
    int CompareStrings(const QString& a, const QString& b) const;
    [[noreturn]] static void IndexError(int index);

private:
    QString JoinDelimited(QChar delimiter, QChar quoteChar, bool strict) const;
    void SplitDelimited(const QString& text, QChar delimiter, QChar quoteChar, bool strict);

    int FUpdateCount = 0;
    QChar FDelimiter = ',';
    QChar FQuoteChar = '"';
    QChar FNameValueSeparator = '=';
    QString FLineBreak = QStringLiteral("\n");
    bool FStrictDelimiter = false;
    bool FCaseSensitive = false;
};

class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(FItems.size()); }
    int AddObject(const QString& value, void* object) override;
    void InsertObject(int index, const QString& value, void* object) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const QString& value) const override;

    // Binary search of a sorted list: true when found; `index` is the first match or the place
    // the value would be inserted.
    bool Find(const QString& value, int& index) const;
    void Sort();
    void Exchange(int a, int b);

    // A sorted list keeps its order on every Add; Insert and SetStrings then raise EListError.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }  // applies to sorted lists
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    void SetCaseSensitive(bool value) override;

    std::function<void()> OnChanging;
    std::function<void()> OnChange;

protected:
    QString Get(int index) const override;
    void Put(int index, const QString& value) override;
    void* GetObject(int index) const override;
    void PutObject(int index, void* object) override;
    void SetUpdateState(bool updating) override;

private:
    struct Item {
        QString Text;
        void* Object = nullptr;
    };
    void CheckIndex(int index) const;
    void Changing();
    void Changed();

    std::vector<Item> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    bool FUpdating = false;
};

}  // namespace klv
