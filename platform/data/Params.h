#pragma once
// TParams: the named parameters of a query's SQL text (":name"), with the values to bind.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace klv {

class TParam {
public:
    explicit TParam(const QString& name) : FName(name) {}
    const QString& Name() const { return FName; }
    const Variant& Value() const { return FValue; }  // Null until set
    void SetValue(const Variant& value) { FValue = value; }

private:
    QString FName;
    Variant FValue = Variant::Null();
};

class TParams {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TParam& Items(int index);  // EListError outside 0..Count()-1
    const TParam& Items(int index) const;
    TParam* FindParam(const QString& name);  // ignores case; nullptr if none
    const TParam* FindParam(const QString& name) const;
    TParam& ParamByName(const QString& name);  // EDatabaseError "Parameter '%s' not found"

    // Replaces the list by the parameters named in `sql`, keeping the values of names that stay.
    void ParseSQL(const QString& sql);

private:
    std::vector<TParam> FItems;
};

// Names of the ":name" parameters of an SQL text in order of first appearance, without the
// colon; text inside quotes, brackets and comments and "::" casts are not parameters.
QStringList ParamNamesOf(const QString& sql);

}  // namespace klv
