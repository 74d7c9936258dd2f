#pragma once
// A page of texts in six scripts for the interop tests: Polish, Czech, Russian, Ukrainian, Greek
// and Chinese (which needs a face with CJK glyphs), each named in a first column.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

#include <QStringList>

namespace klv::test {

inline const QStringList& WorldLanguages() {
    static const QStringList names{"Polish", "Czech", "Russian", "Ukrainian", "Greek", "Chinese"};
    return names;
}

inline const QStringList& WorldTexts() {
    static const QStringList texts{
        QStringLiteral("\u017Babka Krak\u00F3w, \u0141\u00F3d\u017A"),
        QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148"),
        QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430, \u0441\u0447\u0451\u0442"),
        QStringLiteral("\u041A\u0438\u0457\u0432, \u0490\u0430\u043D\u043E\u043A"),
        QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1, \u0395\u03BB\u03BB\u03AC\u03B4\u03B1"),
        QStringLiteral("\u5317\u4EAC\u5E02\u671D\u9633\u533A"),
    };
    return texts;
}

// The first `lines` texts in Arial, one a line 30 units apart from 20 down, on a 400 x 300
// page; with `named`, each after its language's name in a column of its own.
inline TMetafile WorldPage(int lines = 6, bool named = false) {
    TMetafile page;
    page.SetWidth(400);
    page.SetHeight(300);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                           QStringLiteral("world texts"));
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-14);
    for (int i = 0; i < lines; ++i) {
        if (named) canvas.TextOut(20, 20 + 30 * i, WorldLanguages()[i]);
        canvas.TextOut(named ? 120 : 20, 20 + 30 * i, WorldTexts()[i]);
    }
    return page;
}

}  // namespace klv::test
