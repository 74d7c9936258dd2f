#pragma once
// How report variables and expression controls take part in generation beyond the record
// steps of value tracking: a variable's recalculation, the recomputation after a page reset,
// and the page-number values of the bands a new page prints.

#include "platform/data/FieldType.h"

class QString;

namespace klv {

class TKalvento;
class TKlvExpression;
class Variant;

// One step of variable `index`: PrevValue := CurValue, then CurValue := the aggregate step of its
// Expression and calculation (a running average keeps its accumulator in the report's
// GenState). Marks the variables as calculated on the current record.
void RecalculateVariable(TKalvento& report, int index);

// After the end-of-page reset: the row that opens the page starts the page's accumulation.
// Every-row expression controls reset at the end of a page are recomputed for the current record
// of their dataset (not in group footers, which step at the end of a record's pass, and not
// when that dataset is at its end, and in a sub-detail over its own dataset only when the page
// breaks inside that band's own record loop); every-row variables reset at the end of a page are
// recomputed when their last step was taken on the current record (otherwise the step at the
// end of this record's pass brings it in).
void RecomputeAfterPageReset(TKalvento& report);

// The page, bar and column numbers of a new page or column: every system-data control showing
// one of them, and every expression control without an aggregate that names "PageNo", "BarNo"
// or "ColumnNo" in a band that NewPage prints (title, page and column headers and footers,
// reprinted group headers).
void UpdatePageNumberValues(TKalvento& report);

// Whether an expression names one of the page, bar or column numbers (as a whole name, in any
// case).
bool NamesPageNumber(const QString& expression);

// The field type a parameter's value answers with in the variable lookup.
TFieldType ParameterValueType(const Variant& value);

}  // namespace klv
