#pragma once
// Failure checks of the command-line tests: the call raises E, and its message holds a text.

#include <gtest/gtest.h>
#include <QString>
#include <string>

namespace klv::test {

template <class E, class F>
void ExpectError(F&& call, const QString& text, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << what << ": accepted";
    } catch (const E& e) {
        EXPECT_TRUE(e.Message().contains(text))
            << what << ": " << e.what() << "\n  missing: " << text.toStdString();
    }
}

}  // namespace klv::test
