// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/formats/DfnDefinition.h"
#include "core/table/TableTestSupport.h"

namespace vorlix {
namespace {

TEST(DfnDefinition, FieldsOfOneLine)
{
    // Each case gives the names expected through the out parameter, plus the format, width and
    // precision every returned field must have.
    struct Case {
        const char* line;
        std::vector<std::string> names;
        const char* format;
        int width, precision;
    };
    // A leading count repeats a field: 12F10.3 gives twelve names and 3E15.6 gives three. An
    // RT=COMM record and a field with no format give no names.
    const Case cases[] = {
        {"DEFN 3 ST=RECD,RT=;CHAN:12F10.3:NULL", {}, "F10.3", 10, 3},  // names checked below
        {"DEFN 1 ST=RECD,RT=;LINE:I5", {"LINE"}, "I5", 5, 0},          // no second colon: the format runs on
        {"DEFN 4 ST=RECD,RT=;GRAV:F10.2 ", {"GRAV"}, "F10.2", 10, 2},
        {"DEFN 2 ST=RECORD,RT=DATA;LINE:A8", {"LINE"}, "A8", 8, 0},  // data records marked RT=DATA
        {"DEFN 5 ST=RECORD,RT=DATA;FIDUCIAL:f12.1:NULL=-999999.0,NAME=fiducial", {"FIDUCIAL"}, "f12.1", 12, 1},
        {"DEFN 1 ST=RECD,RT=; Easting : F10.1 : NAME=Easting", {"Easting"}, "F10.1", 10, 1},
        {"DEFN 2 ST=RECD,RT=;GAMMA:3E15.6:", {"GAMMA_1", "GAMMA_2", "GAMMA_3"}, "E15.6", 15, 6},
        {"DEFN 2 ST=RECD,RT=;ODD:1.5F4:", {"ODD"}, "F4", 4, 0},  // a count that is no integer counts as 1
        {"DEFN 2 ST=RECD,RT=;A B.C:A4:", {"A B.C"}, "A4", 4, 0},
        {"DEFN 0 ST=RECD,RT=COMM;RT:A4", {}, "", 0, 0},
        {"DEFN 6 ST=RECD,RT=;FLAG", {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // Names come back through the pointer; nullptr means no problem text is wanted.
        const auto fields = DfnDefinition::FieldsOfLine(c.line, &names, nullptr);
        // Only the ends of the twelve CHAN names are checked. The suffix is padded to the digits
        // of the count, so 12 gives 01 to 12.
        if (std::string(c.line).find("CHAN") != std::string::npos) {
            ASSERT_EQ(names.size(), 12U);
            EXPECT_EQ(names.front(), "CHAN_01");
            EXPECT_EQ(names.back(), "CHAN_12");
        } else {
            EXPECT_EQ(names, c.names) << c.line;
        }
        // For lines that give no fields this loop never runs, so only their names are checked.
        for (const FieldType& field : fields) {
            EXPECT_EQ(field.format, c.format) << c.line;
            EXPECT_EQ(field.width, c.width) << c.line;
            EXPECT_EQ(field.precision, c.precision) << c.line;
        }
    }
    std::vector<std::string> names;
    const auto spaced = DfnDefinition::FieldsOfLine("RT=;A B.C:A4:", &names, nullptr);
    // In the field type's name, the space and the dot become underscores.
    EXPECT_EQ(spaced[0].name, "A_B_C");  // the field type's name is cleaned, the field name is not

    names.clear();
    // A count of 100 pads to three digits, G_001 to G_100.
    DfnDefinition::FieldsOfLine("RT=;G:100F4:", &names, nullptr);
    EXPECT_EQ(names[0], "G_001");
    EXPECT_EQ(names[99], "G_100");

    names.clear();
    std::string problem;
    // A count of two billion is not expanded: one plain name is kept and a problem message is set.
    DfnDefinition::FieldsOfLine("RT=;HUGE:2000000000F4:", &names, &problem);
    EXPECT_EQ(names, (std::vector<std::string>{"HUGE"}));
    EXPECT_FALSE(problem.empty());
}

TEST(DfnDefinition, DefinitionFileAsATable)
{
    // A .dfn file opened directly is shown as a table of its own definition lines.
    test::OpenedTable table(test::DataFile("formats/survey.dfn").string());
    EXPECT_TRUE(table.IsDfn());
    // CHAN_01 sits at index 2, so the repeated field expands in place; the 17 names include those
    // expansions.
    ASSERT_EQ(table.FieldNames().size(), 17U);
    EXPECT_EQ(table.FieldNames()[0], "LINE");
    EXPECT_EQ(table.FieldNames()[2], "CHAN_01");
    EXPECT_EQ(table.FieldNames()[15], "ODD");
    EXPECT_EQ(table.FieldNames()[16], "QUALITY");  // marked RT=DATA
    ASSERT_EQ(table.FieldTypes().size(), 17U);
    EXPECT_EQ(table.FieldTypes()[5].format, "F10.3");
    EXPECT_EQ(table.RowCount(), 8);  // the definition lines themselves are the rows
    table.Parse();
    // Parse rebuilds the layout and leaves the count at 17 rather than appending the names again.
    EXPECT_EQ(table.FieldNames().size(), 17U);  // parsing again does not add them twice
}

TEST(DfnDefinition, CompanionNamesLabelADataFile)
{
    // The definition beside survey.dat supplies the names. They appear as row 0, and RawLine(0)
    // joins them with commas.
    test::OpenedTable table(test::DataFile("formats/survey.dat").string());
    EXPECT_TRUE(table.CompanionNames());
    EXPECT_EQ(table.FieldNames().size(), 17U);
    EXPECT_EQ(table.FieldTypes().size(), 17U);
    // The three rows include the names row.
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(0, 0), "LINE");
    EXPECT_EQ(table.Cell(13, 0), "CHAN_12");
    EXPECT_EQ(table.Cell(14, 2), "ST-0002");
    EXPECT_EQ(table.RawLine(0).substr(0, 15), "LINE,EAST,CHAN_");

    test::OpenedTable named(test::DataFile("formats/names.dat").string());
    EXPECT_TRUE(named.CompanionNames());
    EXPECT_EQ(test::RowsOf(named)[0], (std::vector<std::string>{"Line", "Easting", "Northing"}));
    // A name list supplies labels but no field types.
    EXPECT_TRUE(named.FieldTypes().empty());

    test::OpenedTable list(test::DataFile("formats/names.nam").string());
    // A .nam file opened directly gives its lines as field names.
    EXPECT_EQ(list.FieldNames(), (std::vector<std::string>{"Line", "Easting", "Northing"}));
}

TEST(DfnDefinition, CompanionIsFoundWhateverTheCase)
{
    // The companion is matched with the case of both base name and extension ignored, as with
    // UP.DAT and up.Dfn.
    test::TemporaryFolder folder;
    std::filesystem::copy_file(test::DataFile("formats/survey.dat"), folder / "UP.DAT");
    std::filesystem::copy_file(test::DataFile("formats/survey.dfn"), folder / "up.Dfn");
    test::OpenedTable table((folder / "UP.DAT").string());
    EXPECT_TRUE(table.CompanionNames());
    EXPECT_EQ(table.Cell(0, 0), "LINE");
}

TEST(DfnPublicFiles, AsegGdfExamples)
{
    VORLIX_SHARED_FILE_OR_SKIP(gravity, "aseg-gdf/aseg_gdf2/aseg_examples/Example_Gravity_Springfield_1989.dat");
    test::OpenedTable table(gravity.string());
    EXPECT_EQ(table.FieldNames().size(), 13U);
    // The file has 56 data rows, plus row 0 holding the names.
    EXPECT_EQ(table.RowCount(), 56 + 1);
    ASSERT_EQ(table.FieldTypes().size(), 13U);
    // Every field in this definition carries a format.
    for (const FieldType& field : table.FieldTypes()) EXPECT_FALSE(field.format.empty()) << field.name;
    EXPECT_EQ(table.FieldTypes()[3].format, "F10.2");  // GRAV_AAGD07:F10.2, no ":" after the format

    // Definitions that mark data records "RT=DATA;" name the columns as "RT=;" ones do.
    VORLIX_SHARED_FILE_OR_SKIP(aeromag, "aseg-gdf/aseg_gdf2/aseg_examples/Example_AeroMag_MuppetTown_2009.dat");
    test::OpenedTable magnetics(aeromag.string());
    ASSERT_EQ(magnetics.FieldNames().size(), 17U);
    EXPECT_EQ(magnetics.FieldNames()[0], "BGS_JOB");
    EXPECT_EQ(magnetics.FieldNames()[5], "EAST_MGA");
    EXPECT_EQ(magnetics.FieldTypes()[5].format, "f11.2");
    // Here too, row 0 holds the field names taken from the definition.
    EXPECT_EQ(magnetics.Cell(5, 0), "EAST_MGA");

    VORLIX_SHARED_FILE_OR_SKIP(
        inversion, "aseg-gdf/aseg_gdf2/example_datasets/8e598964/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat");
    test::OpenedTable wide(inversion.string());
    ASSERT_EQ(wide.FieldNames().size(), 188U);
    EXPECT_EQ(wide.FieldNames()[0], "uniqueid");
    EXPECT_EQ(wide.FieldNames()[22], "conductivity_01");
    EXPECT_EQ(wide.FieldTypes()[22].format, "E15.6");
    EXPECT_EQ(wide.RowCount(), 101);
    // Row 1 is the first data row after the names row, and column 22 holds an E15.6 number.
    EXPECT_DOUBLE_EQ(wide.CellAsDouble(22, 1), 2.058674e-02);
}

}  // namespace
}  // namespace vorlix
