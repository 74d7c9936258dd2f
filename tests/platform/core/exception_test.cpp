/*
 * Checks that a read error hands back its message unchanged, as a QString and as UTF-8 through
 * what(), and counts as an EFilerError.
 */
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace klv {

TEST(Exception, CarriesTheUserMessageAsTextAndUtf8) {
    const EReadError error(QStringLiteral("Stream read error at offset 12 (Größe)"));
    EXPECT_EQ(error.Message(), QStringLiteral("Stream read error at offset 12 (Größe)"));
    EXPECT_STREQ(error.what(), "Stream read error at offset 12 (Größe)");
    EXPECT_NE(dynamic_cast<const EFilerError*>(&error), nullptr);
}

}  // namespace klv
