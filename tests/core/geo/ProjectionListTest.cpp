// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include "TestSupport.h"
#include "core/geo/ProjectionChoice.h"
#include "core/geo/ProjectionFiles.h"
#include "core/geo/ProjectionHistory.h"
#include "core/geo/ProjectionList.h"

namespace vorlix {
namespace {

ProjectionList SmallList()
{
    Result<ProjectionList> list = ProjectionList::Load(test::DataFile("geo/small_list.prj"));
    EXPECT_TRUE(list) << list.message();
    // The EXPECT records a failed load together with its message before value() is taken.
    return std::move(list).value();
}

TEST(ProjectionList, CategoriesAndTheirMembers)
{
    const ProjectionList list = SmallList();
    ASSERT_EQ(list.Categories().size(), 3u);
    // Category names keep the blanks that surround them in the file.
    EXPECT_EQ(list.Categories()[0].name, " Longitude / Latitude ");
    ASSERT_EQ(list.Categories()[0].members.size(), 2u);
    EXPECT_EQ(list.Categories()[0].members[1].name, "Longitude / Latitude (GDA 94)");
    EXPECT_EQ(list.Categories()[1].name, " Test Grids ");
    ASSERT_EQ(list.Categories()[1].members.size(), 3u) << "the empty row ends the category";
    EXPECT_EQ(list.Categories()[1].members[0].name, "MGA Zone 53 (GDA 94)\\p28353");
    // A member keeps every cell of its row, with the name as cell 0 and eight number cells after
    // it.
    EXPECT_EQ(list.Categories()[1].members[0].cells.size(), 9u);
    EXPECT_TRUE(list.Categories()[2].members.empty());
}

TEST(ProjectionList, BuildCoordSys)
{
    struct Case {
        std::vector<std::string> cells;
        const char* expected;
    } cases[] = {
        {{"MGA Zone 53 (GDA 94)\\p28353", "8", "33", "7", "135", "0", "0.9996", "500000", "10000000"},
         "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000"},
        {{"Longitude / Latitude", "1", "104"}, "  CoordSys Earth Projection 1,104"},
        {{"Feet", "8", "116", "6", "135"}, "  CoordSys Earth Projection 8,116, \"m\",135"},
        {{"Long", "3", "74", "7", "1", "2", "3", "4", "5", "6", "7", "8"},
         "  CoordSys Earth Projection 3,74, \"m\",1,2,3,4,5,6"},
        {{"Only a name"}, "  CoordSys Earth Projection "},
        {{}, "  CoordSys Earth Projection "},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectionList::BuildCoordSys(c.cells), c.expected);
}

TEST(ProjectionList, LookUpFindsTheFirstLineContainingTheText)
{
    const ProjectionList list = SmallList();
    struct Case {
        const char* search;
        int category, member;
        const char* coordSys;
    } cases[] = {
        {"mga zone 53", 1, 0, "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000"},
        {"LATITUDE (wgs", 0, 0, "  CoordSys Earth Projection 1,104"},
        {"LONGITUDE", 0, -1, "  CoordSys Earth Projection "},  // the first such line is the category row
        {"Feet Grid", 1, 1, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000"},
        {"Test Grids", 1, -1, "  CoordSys Earth Projection "},  // the category row itself
        // A row outside any category is still found; the category above the empty row gives no member.
        {"Orphan", 1, -1, "  CoordSys Earth Projection 1,104"},
    };
    for (const Case& c : cases) {
        const ProjectionList::Match m = list.lookUp(c.search);
        EXPECT_TRUE(m.found) << c.search;
        EXPECT_EQ(m.category, c.category) << c.search;
        EXPECT_EQ(m.member, c.member) << c.search;
        EXPECT_EQ(m.coordSys, c.coordSys) << c.search;
    }
    const ProjectionList::Match none = list.lookUp("Zone 99");
    // Without a match the category is -1 and coordSys is the bare prefix.
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.category, -1);
    EXPECT_EQ(none.coordSys, "  CoordSys Earth Projection ");
}

TEST(ProjectionList, UnusableFilesAreRefused)
{
    const Result<ProjectionList> missing = ProjectionList::Load(test::DataFile("geo/no_such.prj"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.message().find("no_such.prj"), std::string::npos);

    const Result<ProjectionList> plain = ProjectionList::Load(test::DataFile("geo/no_categories.prj"));
    ASSERT_FALSE(plain);
    EXPECT_NE(plain.message().find("holds no projection category"), std::string::npos) << plain.message();

    // Passing the length 24 keeps the leading zero byte, which the one-argument constructor would
    // stop at. Such text still gives one category, and lookUp finds nothing in it.
    const ProjectionList binary = ProjectionList::FromText(std::string("\0\xff\"unterminated, 1\r\r\n---", 24));
    EXPECT_EQ(binary.Categories().size(), 1u);
    EXPECT_FALSE(binary.lookUp("zz").found);
}

TEST(ProjectionChoice, SelectionBuildsTheCoordSys)
{
    ProjectionChoice choice;
    // Until a list is set, CoordSys is kInitialCoordSys and lookUp returns it unchanged.
    EXPECT_EQ(choice.CoordSys(), ProjectionChoice::kInitialCoordSys);
    EXPECT_EQ(choice.lookUp("MGA"), ProjectionChoice::kInitialCoordSys) << "without a list nothing changes";

    // Setting a list selects its first member of its first category.
    choice.SetList(SmallList());
    EXPECT_EQ(choice.CategoryIndex(), 0);
    EXPECT_EQ(choice.MemberIndex(), 0);
    EXPECT_EQ(choice.MemberName(), "Longitude / Latitude (WGS 84)");
    EXPECT_EQ(choice.CoordSys(), "  CoordSys Earth Projection 1,104");

    // A negative category index ends at category 0, and member 1 is still applied.
    choice.Restore(-4, 1);
    EXPECT_EQ(choice.CategoryIndex(), 0);
    EXPECT_EQ(choice.MemberName(), "Longitude / Latitude (GDA 94)");
    choice.Restore(1, 2);
    EXPECT_EQ(choice.MemberName(), "Long Row");
    // MemberRowText rebuilds the row as comma-joined text, with the name quoted and the numbers as
    // they are.
    EXPECT_EQ(choice.MemberRowText(), "\"Long Row\",3,74,7,1,2,3,4,5,6,7,8");
    choice.SelectCategory(17);  // out of range: nothing changes
    EXPECT_EQ(choice.MemberName(), "Long Row");

    // A successful lookUp also moves the selection to the matched member.
    EXPECT_EQ(choice.lookUp("feet"), "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    EXPECT_EQ(choice.MemberName(), "Feet Grid");
    EXPECT_EQ(choice.lookUp("nowhere"), "  CoordSys Earth Projection ");
    // An unmatched lookUp clears the selection to -1 and empties the row text.
    EXPECT_EQ(choice.CategoryIndex(), -1);
    EXPECT_EQ(choice.MemberIndex(), -1);
    EXPECT_TRUE(choice.MemberRowText().empty());
}

TEST(ProjectionHistory, RecentChoicesFirstAndFiveStored)
{
    // Empty stored entries are dropped when loading.
    ProjectionHistory history = ProjectionHistory::FromStored({"A", "", "B", "C"});
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"A", "B", "C"}));
    history.Add("c");  // chosen again: to the top, spelt as chosen now
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"c", "A", "B"}));
    history.Add("D");  // new: at the bottom
    history.Add("E");
    history.Add("F");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"c", "A", "B", "D", "E", "F"}));
    // Entries keeps all six, but Stored gives only the first five.
    EXPECT_EQ(history.Stored(), (std::vector<std::string>{"c", "A", "B", "D", "E"}));
    history.Remove(0);
    history.Remove(99);
    history.Add("");
    // Remove(0) drops "c". Remove(99), being out of range, and Add("") change nothing.
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"A", "B", "D", "E", "F"}));
    // Stored always yields five strings, padding with empty ones when the history is shorter.
    EXPECT_EQ(ProjectionHistory().Stored(), std::vector<std::string>(5));
}

TEST(ProjectionFiles, CandidatesInOrderWithTheShippedListLast)
{
    // With an empty stored path, the candidates are checked by position, and the shipped list is
    // the last candidate.
    const auto candidates = ProjectionFileCandidates("");
    ASSERT_GE(candidates.size(), 6u);
    EXPECT_EQ(candidates[0], std::filesystem::path("MAPINFOW.PRJ"));
    EXPECT_EQ(candidates[1], std::filesystem::path("C:\\Program Files\\RivIviDiz\\DedUdov\\MAPINFOW.PRJ"));
    EXPECT_EQ(candidates[4], std::filesystem::path("C:\\Program Files (x86)\\RivIviDiz\\DedUdov\\MAPINFOW.PRJ"));
    EXPECT_EQ(candidates.back().filename(), "projections.prj");

    const std::filesystem::path stored = test::DataFile("geo/small_list.prj");
    // A stored path that exists is returned unchanged.
    EXPECT_EQ(FindProjectionFile(stored.string()), stored);
    const std::optional<std::filesystem::path> fallback = FindProjectionFile("/no/such/folder/MAPINFOW.PRJ");
    ASSERT_TRUE(fallback) << "the shipped list is found when nothing else is";
    EXPECT_EQ(fallback->filename(), "projections.prj");
}

// Every row of the list we ship must describe the coordinate system its EPSG code names, as GDAL reads the
// CoordSys text and as GDAL writes that EPSG system in MapInfo terms.
TEST(ShippedProjectionList, EveryRowMatchesItsEpsgDefinition)
{
    // A path that cannot exist forces the fallback, so it is the shipped file that gets checked.
    const std::optional<std::filesystem::path> file = FindProjectionFile("/no/such/MAPINFOW.PRJ");
    ASSERT_TRUE(file);
    Result<ProjectionList> list = ProjectionList::Load(*file);
    ASSERT_TRUE(list) << list.message();
    int checked = 0;
    for (const ProjectionList::Category& category : list->Categories()) {
        for (const ProjectionList::Member& member : category.members) {
            // The EPSG code follows "\p" in the member name, so "\p28353" gives 28353.
            const std::size_t code = member.name.find("\\p");
            ASSERT_NE(code, std::string::npos) << member.name;
            OGRSpatialReference epsg;
            ASSERT_EQ(epsg.importFromEPSG(std::stoi(member.name.substr(code + 2))), OGRERR_NONE) << member.name;
            char* expected = nullptr;
            // GDAL allocates the exported text, so it is released with CPLFree further down.
            ASSERT_EQ(epsg.exportToMICoordSys(&expected), OGRERR_NONE);
            const std::string coordSys = ProjectionList::BuildCoordSys(member.cells);
            // GDAL writes the same numbers with a blank after each comma.
            std::string normalised = "CoordSys " + std::string(expected);
            // substr(2) drops the two leading blanks of the BuildCoordSys output.
            std::string ours = coordSys.substr(2);
            // Removing the blank after each comma in both texts turns "8,33, \"m\"" into
            // "8,33,\"m\"". The search resumes at the comma just kept.
            for (std::string* text : {&normalised, &ours})
                for (std::size_t at = text->find(", "); at != std::string::npos; at = text->find(", ", at))
                    text->erase(at + 1, 1);
            EXPECT_EQ(ours, normalised) << member.name;
            CPLFree(expected);

            OGRSpatialReference parsed;
            // The text we build must also parse back through GDAL without error.
            EXPECT_EQ(parsed.importFromMICoordSys(coordSys.c_str()), OGRERR_NONE) << coordSys;
            ++checked;
        }
    }
    // Every member is checked, so adding or removing a row in the shipped list changes this count.
    EXPECT_EQ(checked, 5 + 5 * 8);
    EXPECT_EQ(list->lookUp("MGA Zone 53").coordSys,
              "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000")
        << "the default projection name finds the GDA94 zone";
}

}  // namespace
}  // namespace vorlix
