// The markup filters write their texts in the ANSI code page and declare that code page.

#include "export/ExportToHTML.h"
#include "export/ExportToRTF.h"
#include "export/ExportToXML.h"
#include "platform/core/CodePage.h"
#include "tests/export/MarkupTestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace klv {
namespace {

// Sets the process's ANSI code page for one test.
class TAnsiCodePageScope {
public:
    explicit TAnsiCodePageScope(int codePage) : FSaved(AnsiCodePage()) {
        SetAnsiCodePage(codePage);
    }
    ~TAnsiCodePageScope() { SetAnsiCodePage(FSaved); }

private:
    int FSaved;
};

TEST(MarkupCodePage, TextsAreInTheAnsiCodePageThatTheDocumentDeclares) {
    struct Case {
        const char* format;
        std::function<std::unique_ptr<TKlvExport>()> make;
        QByteArray declaration;
    };
    const Case cases[] = {
        {"HTML", [] { return std::make_unique<TKlvExportToHTML>(); }, "charset=windows-1250\""},
        {"XML", [] { return std::make_unique<TKlvExportToXML>(); }, "encoding=\"windows-1250\""},
        {"RTF", [] { return std::make_unique<TKlvExportToRTF>(); },
         "{\\rtf1\\ansi\\ansicpg1250\\uc1"},
    };
    const TAnsiCodePageScope scope(1250);
    test::TEmfBuilder page;
    page.TextAt(100, 10,
                QString::fromUtf8("\xc5\x81\xc3\xb3\xc5\xba"));  // "Łóź": A3 F3 9F in windows-1250
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::unique_ptr<TKlvExport> filter = c.make();
        const QByteArray bytes = test::ExportPage(*filter, page, dir);
        EXPECT_TRUE(bytes.contains(c.declaration)) << c.format;
        EXPECT_TRUE(bytes.contains("\xa3\xf3\x9f")) << c.format;
    }
}

}  // namespace
}  // namespace klv
