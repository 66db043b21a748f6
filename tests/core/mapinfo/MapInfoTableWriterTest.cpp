// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "TestSupport.h"
#include "core/mapinfo/GdalErrorCollector.h"
#include "core/mapinfo/MapInfoTableWriter.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {

// Gives gtest a readable form for MapInfoField, so a failed comparison of two field lists prints
// each field's name, type, width and precision instead of raw bytes. gtest finds it by
// argument-dependent lookup because it sits in the same namespace as the type.
void PrintTo(const MapInfoField& f, std::ostream* out)
{
    *out << "{" << f.name << ", " << f.type << ", " << f.width << ", " << f.precision << "}";
}

namespace {

// A CoordSys clause with its leading spaces, as it would stand in a table header. Most tests below
// pass it to Create, and the read-back test expects GDAL to return it without the keyword and with
// a space after each comma.
constexpr const char* kMga53 = "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000";

// Opens a written table with GDAL directly, independently of our own reader.
GDALDatasetUniquePtr OpenWithGdal(const std::filesystem::path& path)
{
    // GDAL's drivers must be registered before Open can recognise the written MapInfo files.
    EnsureGdalDrivers();
    // Opens read-only and as vector data. A path GDAL cannot open gives a null pointer, which
    // every caller checks with ASSERT_TRUE before use.
    return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

// Lists the names directly inside a folder and sorts them, so comparisons do not depend on the
// order the file system returns them. The tests use it to prove that no side files are left beside
// a table.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MapInfoTableWriter, FieldsAreMadeFitForTheTable)
{
    // Each entry is name, type code, width and precision. Every entry exercises a different
    // repair: a space in a name, a width above the limit, an empty name, a leading digit, two
    // names that agree in their first 31 characters, a name differing from an earlier one only in
    // case, decimal limits, and type codes that are not kept.
    const std::vector<MapInfoField> given = {
        {"Line", 1, 20, 0},
        {"Hole ID", 1, 300, 0},
        {"", 1, 0, 0},
        {"1st", 2, 5, 0},
        {"A_very_long_field_name_of_more_than_31", 5, 9, 3},
        {"A_very_long_field_name_of_more_than_31_too", 4, 2, 1},
        {"line", 3, 0, 0},
        {"Ok\xe9", 4, 30, 25},
        {"flag", 7, 1, 0},
        {"when", 9, 0, 0},
        {"nothing", 0, 3, 0},
    };
    // Worked cases: "Hole ID" becomes "Hole_ID" and width 300 becomes 254. The empty third name
    // becomes "Field3" and its width 0 becomes 1. "1st" gains a leading underscore. Both long
    // names are cut to 31 characters, and the second gets "_1" inside that limit. "line" clashes
    // with "Line" and becomes "line_1". Decimal 2,1 grows to 3,1 and 30,25 shrinks to 20,18. Codes
    // 3 and 7 become 2, and codes 9 and 0 become 1 with width 254.
    const std::vector<MapInfoField> expected = {
        {"Line", 1, 20, 0},
        {"Hole_ID", 1, 254, 0},
        {"Field3", 1, 1, 0},
        {"_1st", 2, 0, 0},
        {"A_very_long_field_name_of_more_", 5, 0, 0},
        {"A_very_long_field_name_of_mor_1", 4, 3, 1},
        {"line_1", 2, 0, 0},
        {"Ok\xe9", 4, 20, 18},
        {"flag", 2, 0, 0},
        {"when", 1, 254, 0},
        {"nothing", 1, 254, 0},
    };
    // The list is normalised as a whole because renaming depends on the names before it. "line" is
    // renamed only because "Line" comes earlier in the same list.
    EXPECT_EQ(NormaliseMapInfoFields(given), expected);
}

TEST(MapInfoTableWriter, WrittenTableReadsBackThroughGdal)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "survey.tab";
    // The bounds enclose every coordinate written below. Commit refuses features outside them, as
    // the failure test shows.
    Result<std::unique_ptr<MapInfoTableWriter>> writer = MapInfoTableWriter::Create(
        tab, kMga53, MapInfoBounds{499000, 6999000, 502000, 7002000},
        {{"Name", 1, 10, 0}, {"Length_km", 5, 0, 0}, {"Grade", 4, 8, 2}, {"Count", 2, 0, 0}});
    ASSERT_TRUE(writer) << writer.message();
    MapInfoTableWriter& w = **writer;
    ASSERT_TRUE(w.WritePoint({500000, 7000000}, {"Caf\xe9", "1.25", "3.14159", "42"}, 6, MakeColour(255, 128, 0)));
    // Only two values are given for four fields; the remaining fields are left unset. This name is
    // already UTF-8 and must come back unchanged.
    ASSERT_TRUE(w.WriteLine({{500000, 7000000}, {500100, 7000100}}, false, {"caf\xc3\xa9 line", "0.14"}, 2,
                            MakeColour(0, 0, 255)));
    // The closed flag, with a first point equal to the last, makes this a region, read back below
    // as a polygon. Its 23-character name exceeds the width 10 of "Name".
    ASSERT_TRUE(w.WriteLine({{500000, 7000000}, {500100, 7000000}, {500100, 7000100}, {500000, 7000000}}, true,
                            {"a name that is too long"}, 1, MakeColour(0, 255, 0)));
    EXPECT_EQ(w.FeaturesWritten(), 3u);
    // An empty header keeps the .tab file the driver wrote itself.
    ASSERT_TRUE(w.Commit({}));
    // Exactly the four files of a MapInfo table remain after Commit.
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<std::string>{"survey.dat", "survey.id", "survey.map", "survey.tab"}))
        << "nothing but the table is left";
    ASSERT_EQ(w.Warnings().size(), 1u);
    EXPECT_EQ(w.Warnings()[0], "1 text value(s) longer than their field were cut to its width.");

    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    OGRLayer* layer = read->GetLayer(0);
    ASSERT_EQ(layer->GetFeatureCount(), 3);
    const OGRFeatureDefn* definition = layer->GetLayerDefn();
    ASSERT_EQ(definition->GetFieldCount(), 4);
    EXPECT_STREQ(definition->GetFieldDefn(0)->GetNameRef(), "Name");
    EXPECT_EQ(definition->GetFieldDefn(0)->GetType(), OFTString);
    EXPECT_EQ(definition->GetFieldDefn(0)->GetWidth(), 10);
    EXPECT_EQ(definition->GetFieldDefn(1)->GetType(), OFTReal);
    EXPECT_EQ(definition->GetFieldDefn(2)->GetWidth(), 8);
    EXPECT_EQ(definition->GetFieldDefn(2)->GetPrecision(), 2);
    EXPECT_EQ(definition->GetFieldDefn(3)->GetType(), OFTInteger);

    // exportToMICoordSys allocates the string with GDAL's allocator, so it is released with
    // CPLFree rather than delete.
    char* coordSys = nullptr;
    ASSERT_EQ(layer->GetSpatialRef()->exportToMICoordSys(&coordSys), OGRERR_NONE);
    EXPECT_STREQ(coordSys, "Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000");
    CPLFree(coordSys);

    OGRFeatureUniquePtr point(layer->GetNextFeature());
    EXPECT_EQ(wkbFlatten(point->GetGeometryRef()->getGeometryType()), wkbPoint);
    EXPECT_STREQ(point->GetFieldAsString(0), "Caf\xc3\xa9") << "Windows-1252 input kept its accent";
    EXPECT_DOUBLE_EQ(point->GetFieldAsDouble(1), 1.25);
    // 3.14159 reads back as 3.14 because the "Grade" field was declared with precision 2.
    EXPECT_DOUBLE_EQ(point->GetFieldAsDouble(2), 3.14);
    EXPECT_EQ(point->GetFieldAsInteger(3), 42);
    // The symbol size 6 and the colour from MakeColour(255, 128, 0) appear as "s:6pt" and
    // "#ff8000" in GDAL's style string. Only a prefix is matched, so the rest of the string is
    // free.
    EXPECT_NE(std::string(point->GetStyleString()).find("SYMBOL(a:0,c:#ff8000,s:6pt,id:\"mapinfo-sym-35"),
              std::string::npos)
        << point->GetStyleString();

    OGRFeatureUniquePtr line(layer->GetNextFeature());
    EXPECT_EQ(wkbFlatten(line->GetGeometryRef()->getGeometryType()), wkbLineString);
    EXPECT_STREQ(line->GetFieldAsString(0), "caf\xc3\xa9 line") << "UTF-8 input kept its accent";
    EXPECT_NE(std::string(line->GetStyleString()).find("PEN(w:2px,c:#0000ff,id:\"mapinfo-pen-2"), std::string::npos)
        << line->GetStyleString();

    OGRFeatureUniquePtr region(layer->GetNextFeature());
    EXPECT_EQ(wkbFlatten(region->GetGeometryRef()->getGeometryType()), wkbPolygon);
    EXPECT_STREQ(region->GetFieldAsString(0), "a name tha");
    EXPECT_NE(std::string(region->GetStyleString()).find("PEN(w:1px,c:#00ff00"), std::string::npos);
}

TEST(MapInfoTableWriter, HeaderTextReplacesTheDriversTab)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "header.tab";
    auto writer = MapInfoTableWriter::Create(tab, kMga53, MapInfoBounds{0, 0, 10, 10}, {{"Line", 1, 20, 0}});
    ASSERT_TRUE(writer);
    ASSERT_TRUE((*writer)->WritePoint({5, 5}, {"L1"}, 1, 0));
    // Commit writes this text byte for byte over the driver's .tab. It declares one Char (20)
    // field named "Line", matching the field the table was created with, so GDAL can still read
    // the .dat through it.
    const std::string header =
        "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n  Type NATIVE Charset "
        "\"Neutral\"\r\n  Fields 1\r\n    Line Char (20) ;\r\n";
    ASSERT_TRUE((*writer)->Commit(header));
    EXPECT_EQ(ReadWholeFile(tab).value(), header);
    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    OGRFeatureUniquePtr feature(read->GetLayer(0)->GetNextFeature());
    ASSERT_TRUE(feature);
    EXPECT_STREQ(feature->GetFieldAsString(0), "L1");
}

TEST(MapInfoTableWriter, Gda2020KeepsItsDatum)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "gda2020.tab";
    // This differs from kMga53 only in the datum number. The read-back checks that GDAL reports
    // the GDA2020 datum name and has not swapped in another.
    auto writer =
        MapInfoTableWriter::Create(tab, "  CoordSys Earth Projection 8,1028, \"m\",135,0,0.9996,500000,10000000",
                                   MapInfoBounds{0, 0, 10, 10}, {{"A", 1, 5, 0}});
    ASSERT_TRUE(writer) << writer.message();
    ASSERT_TRUE((*writer)->WritePoint({5, 5}, {"x"}, 1, 0));
    ASSERT_TRUE((*writer)->Commit({}));
    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetLayer(0)->GetSpatialRef()->GetAttrValue("DATUM"), "Geocentric_Datum_of_Australia_2020");
}

TEST(MapInfoTableWriter, FailuresLeaveNothingBehind)
{
    test::TemporaryFolder folder;
    const std::vector<MapInfoField> fields = {{"A", 1, 5, 0}};

    // A feature outside the bounds would be clamped onto them by the driver: refused.
    auto outside = MapInfoTableWriter::Create(folder / "outside.tab", kMga53, MapInfoBounds{0, 0, 10, 10}, fields);
    ASSERT_TRUE(outside);
    // WritePoint accepts a point outside the bounds; the refusal comes later, at Commit.
    ASSERT_TRUE((*outside)->WritePoint({50, 5}, {"x"}, 1, 0));
    const Status clamped = (*outside)->Commit({});
    EXPECT_FALSE(clamped);
    EXPECT_NE(clamped.message().find("lie outside the bounds"), std::string::npos) << clamped.message();

    // An abandoned table leaves nothing either.
    {
        // std::nullopt is accepted for the bounds. The writer is destroyed without Commit when
        // this block ends.
        auto abandoned = MapInfoTableWriter::Create(folder / "abandoned.tab", kMga53, std::nullopt, fields);
        ASSERT_TRUE(abandoned);
        ASSERT_TRUE((*abandoned)->WritePoint({5, 5}, {"x"}, 1, 0));
    }
    // Neither the refused table nor the abandoned one left any file in the folder.
    EXPECT_TRUE(FolderEntries(folder.path()).empty());

    struct Case {
        std::filesystem::path path;
        const char* coordSys;
        const char* message;
    } cases[] = {
        {folder / "no_folder" / "t.tab", kMga53, "Cannot create MapInfo table"},
        {folder / "t.csv", kMga53, "must end in \".tab\""},
        {folder / "t.tab", "  CoordSys Earth Projection ", "\"CoordSys Earth Projection\" is not a MapInfo"},
    };
    for (const Case& c : cases) {
        auto writer = MapInfoTableWriter::Create(c.path, c.coordSys, std::nullopt, fields);
        ASSERT_FALSE(writer) << c.path;
        EXPECT_NE(writer.message().find(c.message), std::string::npos) << writer.message();
    }
    // A failed Create leaves nothing behind either, not even for a path whose folder exists.
    EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(MapInfoTableWriter, ReplacesAnExistingTable)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "t.tab";
    // Writes the same path twice. The read-back expects one feature holding "second", so Commit
    // replaces the earlier table and does not add to it.
    for (const char* value : {"first", "second"}) {
        auto writer = MapInfoTableWriter::Create(tab, kMga53, MapInfoBounds{0, 0, 10, 10}, {{"A", 1, 10, 0}});
        ASSERT_TRUE(writer);
        ASSERT_TRUE((*writer)->WritePoint({5, 5}, {value}, 1, 0));
        ASSERT_TRUE((*writer)->Commit({}));
    }
    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLayer(0)->GetFeatureCount(), 1);
    OGRFeatureUniquePtr feature(read->GetLayer(0)->GetNextFeature());
    EXPECT_STREQ(feature->GetFieldAsString(0), "second");
}

}  // namespace
}  // namespace vorlix
