#pragma once
// Shared set-up of the automatic-report tests: a small page (480 x 480 pixels, 20-pixel
// margins: text from x 20 to 460, y 20 to 460) and the recorded pages read back as texts.

#include "model/PrintBaseComponent.h"
#include "tests/expr/QStringPrinter.h"
#include "tests/model/RecordedItems.h"
#include "tests/model/generate_harness.h"

#include <QStringList>

namespace klv::test {

// The texts of every stored page, "page:bar text", in drawing order.
inline QStringList PageTexts(const TKvPrintBaseComponent& report) {
    QStringList texts;
    for (int i = 0; i < report.PageCount(); ++i) {
        const TPageInfo* page = report.Pages(i);
        for (const QString& text : Texts(RecordedItems(page->Data())))
            texts
                << QStringLiteral("%1:%2 %3").arg(page->intNumPage).arg(page->intNumBar).arg(text);
    }
    return texts;
}

// The texts of one stored page.
inline QStringList TextsOf(const TKvPrintBaseComponent& report, int index) {
    return Texts(RecordedItems(report.Pages(index)->Data()));
}

}  // namespace klv::test
