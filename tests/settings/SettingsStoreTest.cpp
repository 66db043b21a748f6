// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "TestSupport.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPosition.h"

namespace vorlix::settings {
namespace {

// Every test gets a store of its own in a temporary folder, never the user's.
class SettingsTest : public ::testing::Test {
protected:
    // SetUp sends every setting to this test's temporary folder, and TearDown points back at the
    // user store for whatever runs next.
    void SetUp() override { SettingsLocation::UseFolder(QString::fromStdString(folder_.path().string())); }
    void TearDown() override { SettingsLocation::UseUserStore(); }
    QString PathOf(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }

    test::TemporaryFolder folder_;
};

// Each section is a file of its own, and a key written in one section reads as empty from another.
TEST_F(SettingsTest, StoresSectionsAsSeparateFilesUnderZelmar)
{
    WriteSetting("Startup.Path", "C:\\surveys\\", kVorlixSection);
    EXPECT_TRUE(QFile::exists(PathOf("Zelmar/Vorlix.conf")));
    EXPECT_EQ(ReadSetting("Startup.Path", kVorlixSection), "C:\\surveys\\");
    EXPECT_EQ(ReadSetting("Startup.Path", kTesselSection), "");
}

// A missing or empty value, or "true" in any letter case, reads as true; any other text, including
// "1" or a leading blank, reads as false. Writing stores "True" or "False".
TEST_F(SettingsTest, BooleansReadTrueWhenMissingEmptyOrTrueInAnyCase)
{
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"TRUE", true}, {"true", true},   {"True", true}, {"", true},
                 {"yes", false}, {"False", false}, {"1", false},   {" true", false}};
    for (const auto& c : cases) {
        WriteSetting("Startup.Autoplot", c.stored, kTesselSection);
        EXPECT_EQ(ReadBoolSetting("Startup.Autoplot", kTesselSection), c.expected) << c.stored;
    }
    EXPECT_TRUE(ReadBoolSetting("Never.Saved", kTesselSection));

    WriteBoolSetting("Link.OpenFile", false, kTesselSection);
    EXPECT_EQ(ReadSetting("Link.OpenFile", kTesselSection), "False");
    WriteBoolSetting("Link.OpenFile", true, kTesselSection);
    EXPECT_EQ(ReadSetting("Link.OpenFile", kTesselSection), "True");
}

// The third argument is returned when the key is missing or its text is not an integer; negative
// numbers are read as written.
TEST_F(SettingsTest, IntegersFallBackToTheCurrentValue)
{
    EXPECT_EQ(ReadIntSetting("Main.Width", kLattixSection, 640), 640);
    WriteSetting("Main.Width", "wide", kLattixSection);
    EXPECT_EQ(ReadIntSetting("Main.Width", kLattixSection, 640), 640);
    WriteIntSetting("Main.Width", -20, kLattixSection);
    EXPECT_EQ(ReadIntSetting("Main.Width", kLattixSection, 640), -20);
}

// CRLF line breaks survive the store, a missing key reads as empty, and a NUL ends the value, so
// the text after it is lost.
TEST_F(SettingsTest, MultiStringsKeepLineBreaksAndStopAtNul)
{
    const QString query = "SELECT *\r\nFROM [Stations Table]\r\nWHERE x > 1";
    WriteMultiSetting("Query.00", query, kVorlixSection);
    EXPECT_EQ(ReadMultiSetting("Query.00", kVorlixSection), query);
    EXPECT_EQ(ReadMultiSetting("Query.01", kVorlixSection), "");

    WriteMultiSetting("Query.02", QString("first") + QChar(u'\0') + "lost", kVorlixSection);
    EXPECT_EQ(ReadMultiSetting("Query.02", kVorlixSection), "first");
}

TEST_F(SettingsTest, MultiStringWriteCreatesAMissingSection)
{
    // The query history must survive even when nothing else of the section was ever stored.
    WriteMultiSetting("History.0", "CoordSys Earth Projection 1, 104", kProjectionChooserSection);
    // Reading the value back shows that the write created the section.
    EXPECT_EQ(ReadMultiSetting("History.0", kProjectionChooserSection), "CoordSys Earth Projection 1, 104");
}

TEST_F(SettingsTest, ListsAndNameValueBlocksRoundTrip)
{
    const QStringList files = {"/data/a b.csv", "C:\\x\\y,z.las", "plain.dat"};
    WriteListSetting("RecentFiles", files, kTesselSection);
    EXPECT_EQ(ReadListSetting("RecentFiles", kTesselSection), files);
    // The list is stored as one comma text: items with a blank or comma are quoted, and
    // backslashes are kept as they are.
    EXPECT_EQ(ReadSetting("RecentFiles", kTesselSection), "\"/data/a b.csv\",\"C:\\x\\y,z.las\",plain.dat");

    const NameValueList gamma = {{"KFactor", "4.749E-05"}, {"DeadTime", "1.575E-05"}, {"HoleSize", "77"}};
    WriteNameValueBlock("GammaCal", gamma, kTesselSection);
    // The pairs are stored in order as name=value lines joined by CRLF, and reading them back
    // gives the same pairs.
    EXPECT_EQ(ReadSetting("GammaCal", kTesselSection), "KFactor=4.749E-05\r\nDeadTime=1.575E-05\r\nHoleSize=77");
    EXPECT_EQ(ReadNameValueBlock("GammaCal", kTesselSection), gamma);
}

// Clamping moves a window right-aligned when it runs past the right edge, so x 3000 becomes 1920 -
// 800 = 1120. Up to 10 pixels left of the desktop and up to 30 above it are kept. A top edge below
// the desktop height moves up, so y 1200 becomes 1080 - 600 = 480, while y 1080 exactly is kept.
TEST(WindowPosition, IsClampedToTheDesktop)
{
    const QRect desktop(0, 0, 1920, 1080);
    const struct {
        WindowGeometry stored;
        WindowGeometry expected;
    } cases[] = {
        {{3000, 100, 800, 600}, {1120, 100, 800, 600}},  // too far right: moved left until it fits
        {{-5, 100, 800, 600}, {-5, 100, 800, 600}},      // a little left of the desktop is kept
        {{-11, 100, 800, 600}, {0, 100, 800, 600}},      // more than 10 pixels left: to the left edge
        {{100, -50, 800, 600}, {100, 0, 800, 600}},      // above -30: to the top
        {{100, -20, 800, 600}, {100, -20, 800, 600}},    // -20 is kept
        {{100, 1200, 800, 600}, {100, 480, 800, 600}},   // below the desktop: moved up
        {{100, 1080, 800, 600}, {100, 1080, 800, 600}},  // at the desktop height exactly: kept
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToDesktop(c.stored, desktop), c.expected);
}

TEST_F(SettingsTest, WindowPositionRoundTripUsesCurrentValuesForMissingOnes)
{
    const QRect desktop(0, 0, 1920, 1080);
    const WindowGeometry current{10, 20, 300, 200};
    // With nothing saved, every part falls back to the current geometry.
    EXPECT_EQ(RestoreWindowGeometry("GRD_MainForm", current, desktop, kLattixSection), current);

    // Saving stores the raw values, 3000 included, and clamping happens only on restore: 3000
    // becomes 1120 and -50 becomes 0.
    SaveWindowGeometry("GRD_MainForm", {3000, -50, 800, 600}, kLattixSection);
    EXPECT_EQ(ReadSetting("GRD_MainForm.Left", kLattixSection), "3000");
    EXPECT_EQ(RestoreWindowGeometry("GRD_MainForm", current, desktop, kLattixSection),
              (WindowGeometry{1120, 0, 800, 600}));
}

TEST(RecentFiles, CurrentFileGoesToTheFrontOnceAndTheListKeepsNine)
{
    const auto all = [](const QString&) { return true; };
    QStringList list = {"/d/b.csv", "/d/A.CSV", "/d/c.csv"};
    // Matching ignores letter case, so "/d/A.CSV" is dropped and the current file goes to the
    // front in its own spelling; initialFolder is that file's folder.
    RecentFilesUpdate update = UpdateRecentFileList(list, "/d/a.csv", all);
    EXPECT_EQ(update.files, (QStringList{"/d/a.csv", "/d/b.csv", "/d/c.csv"}));
    EXPECT_EQ(update.initialFolder, "/d");

    QStringList opened;
    // Ten files f0 to f9 are opened in turn, and with the list capped at nine, f0 falls off the
    // end.
    for (int i = 0; i < 10; ++i) opened = UpdateRecentFileList(opened, QString("/d/f%1.csv").arg(i), all).files;
    ASSERT_EQ(opened.size(), 9);
    EXPECT_EQ(opened.front(), "/d/f9.csv");
    EXPECT_EQ(opened.back(), "/d/f1.csv");
}

TEST(RecentFiles, FilesThatAreGoneAreDropped)
{
    const auto exists = [](const QString& path) { return !path.contains("gone"); };
    // The predicate drops entries whose file is gone, an empty current path adds nothing, and
    // initialFolder stays empty.
    const RecentFilesUpdate update = UpdateRecentFileList({"/d/a.csv", "/d/gone.csv", "/d/b.csv"}, QString(), exists);
    EXPECT_EQ(update.files, (QStringList{"/d/a.csv", "/d/b.csv"}));
    EXPECT_TRUE(update.initialFolder.isEmpty());
}

TEST_F(SettingsTest, RecentFilesAreReadFromTheirSection)
{
    const QString a = PathOf("a.csv");
    // Opening the file for writing creates it empty, so a.csv exists while missing.csv does not.
    QFile(a).open(QIODevice::WriteOnly);
    WriteRecentFiles(kTesselSection, {a, PathOf("missing.csv")});
    // Reading the stored list drops the missing file; another section has no list of its own.
    EXPECT_EQ(UpdateRecentFiles(kTesselSection, QString()).files, QStringList{a});
    EXPECT_TRUE(UpdateRecentFiles(kLattixSection, QString()).files.isEmpty());
}

}  // namespace
}  // namespace vorlix::settings
