/*
 * Checks that TSettings turns a registry-style key into a .conf file and a group below a given
 * directory, and that typed values written through one instance are read back by another. Both
 * tests use a temporary directory of their own, so they share no files.
 */
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace klv {
namespace {

TEST(SettingsTest, RegistryKeyPathMapsToFolderFileAndGroup) {
    QTemporaryDir dir;
    // After SOFTWARE, the first part of the key names the folder, the second the file, and the
    // rest becomes the group, joined with slashes: A\B\C\D gives A/B.conf and group C/D. A lone
    // part serves as both folder and file, as in Solo/Solo.conf.
    struct Case {
        const char* key;
        const char* file;
        const char* group;
    };
    const Case cases[] = {
        {"\\SOFTWARE\\Dulcarin\\Kalvento\\Designer", "Dulcarin/Kalvento.conf", "Designer"},
        {"\\Software\\Dulcarin\\Kalvento", "Dulcarin/Kalvento.conf", ""},
        {"\\SOFTWARE\\Solo", "Solo/Solo.conf", ""},
        {"\\SOFTWARE\\A\\B\\C\\D", "A/B.conf", "C/D"},
    };
    for (const Case& c : cases) {
        TSettings s(c.key, dir.path());
        EXPECT_EQ(s.FileName(), QDir(dir.path()).filePath(c.file)) << c.key;
        EXPECT_EQ(s.Group(), c.group) << c.key;
    }
    // With nothing after SOFTWARE there is no name to build a file from, so the constructor
    // throws.
    EXPECT_THROW(TSettings("\\SOFTWARE\\", dir.path()), EInvalidOperation);
}

TEST(SettingsTest, ValuesSurviveReopeningAndMissingOnesGiveDefaults) {
    QTemporaryDir dir;
    const QString key = "\\SOFTWARE\\Dulcarin\\Kalvento\\Designer";
    {
        TSettings s(key, dir.path());
        s.WriteString("Path", "C:\\Reports; with = signs");
        s.WriteInteger("Grid", 8);
        s.WriteBool("Snap", true);
        // The length is passed because the data starts with a zero byte; without it QByteArray
        // would stop there and hold nothing.
        s.WriteBinary("Layout", QByteArray("\x00\x01\x02", 3));
        s.WriteString("Gone", "x");
        s.DeleteValue("Gone");
        s.Flush();
    }
    TSettings s(key, dir.path());
    EXPECT_EQ(s.ReadString("Path"), "C:\\Reports; with = signs");
    EXPECT_EQ(s.ReadInteger("Grid", 1), 8);
    EXPECT_TRUE(s.ReadBool("Snap"));
    EXPECT_EQ(s.ReadBinary("Layout"), QByteArray("\x00\x01\x02", 3));
    EXPECT_FALSE(s.ValueExists("Gone"));
    EXPECT_EQ(s.ReadInteger("Path", 5), 5);  // not a number
    EXPECT_EQ(s.ReadString("Missing", "dflt"), "dflt");
    EXPECT_TRUE(s.ReadBool("Missing", true));
    // Path, Grid, Snap and Layout remain. Gone was deleted, and asking for Missing must not create
    // it.
    EXPECT_EQ(s.ValueNames().size(), 4);
    TSettings other("\\SOFTWARE\\Dulcarin\\Kalvento\\Preview", dir.path());
    EXPECT_FALSE(other.ValueExists("Grid"));  // groups keep keys apart
}

}  // namespace
}  // namespace klv
