#pragma once
// Binding NAME=SOURCE data sources (DataSource.h) to a report, shared by `kalvento render` and
// the windowed programs.

#include "apps/kalvento/CommandLine.h"

namespace klv {
class TComponent;
class TDataSet;
class TKalvento;
class TKlvDataManager;
}  // namespace klv

namespace klv::cli {

// Each source created (owned by `owner`), opened and listed in `manager` under its name; returns
// the first, nullptr without sources. An error names the source ("--data NAME=SOURCE: ...").
TDataSet* BindData(const QList<TNameValue>& sources, TKlvDataManager& manager, TComponent& owner);

// Makes `main` the report's dataset. Setting it clears the bands' own datasets (the report's rule
// for a change of design), so the ones bound as the file was read are put back.
void SetMainDataSet(TKalvento& report, TDataSet* main);

}  // namespace klv::cli
