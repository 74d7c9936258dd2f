#pragma once
// The widgets the Qt Designer plugin offers: one row per widget, in widget-box order, with the
// widget-box group it sits in (named after the palette pages of our components), the header a
// form's generated code includes, and the factory.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace klv::designtime {

inline constexpr const char* kDesignerGroup = "Kalvento Designer";
inline constexpr const char* kControlsGroup = "KvComponents";

struct TWidgetEntry {
    QString ClassName;  // with its namespace, as generated code names it
    QString Group;
    QString IncludeFile;  // as a host includes it from the installed headers
    QString ToolTip;
    int Width;  // pixels, the size a new instance gets on a form
    int Height;
    std::function<QWidget*(QWidget* parent)> Create;
};

const std::vector<TWidgetEntry>& WidgetCatalog();

}  // namespace klv::designtime
