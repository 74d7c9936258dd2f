#pragma once
// The report-parameter dialog: one row per parameter, placed by hand as the report's users know
// it. Client width 225; rows from y = 8, each a right-aligned label (left 5, top y + 4, width 100)
// and an editor (left 110, top y, width 100), the next row at y + editor height + 10; OK (left
// 65) and Cancel (left 145), width 75, at y + 10; client height y + 45.

#include "platform/ui/ParameterPrompt.h"

#include <QDialog>
#include <vector>

namespace klv {

class TfrmParameterPrompt : public QDialog {
public:
    explicit TfrmParameterPrompt(const TPromptRequest& request, QWidget* parent = nullptr);

    // Writes every editor's answer into the matching row of request.
    void StoreAnswers(TPromptRequest& request) const;

    // The editors, one per row, in row order.
    const std::vector<QWidget*>& Editors() const { return FEditors; }

    static constexpr int kClientWidth = 225;
    static constexpr int kFirstRowTop = 8;
    static constexpr int kMemoHeight = 60;
    static constexpr int kListHeight = 60;

private:
    std::vector<QWidget*> FEditors;
};

class TWidgetParameterPrompt : public IParameterPrompt {
public:
    bool Execute(TPromptRequest& request) override;
};

}  // namespace klv
