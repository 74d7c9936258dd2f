#pragma once
// Text drawing goes through Qt's glyph rasteriser, which needs a QGuiApplication; tests that draw
// text call EnsureGuiApp() first (the offscreen platform is set by the test runner).

#include <QGuiApplication>

inline void EnsureGuiApp() {
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "platform_gfx_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    new QGuiApplication(argc, argv);  // lives for the whole test run
}
