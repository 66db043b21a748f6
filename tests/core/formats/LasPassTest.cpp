// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <filesystem>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/formats/LasHeader.h"
#include "core/table/TableTestSupport.h"

namespace vorlix {
namespace {

using test::Rows;
using test::RowsOf;

TEST(LasPass, ReadsCurvesUnitsNullAndData)
{
    test::OpenedTable table(test::DataFile("formats/well.las").string());
    ASSERT_TRUE(table.OpenStatus().ok());
    EXPECT_TRUE(table.IsLas());
    EXPECT_TRUE(table.LoadMessages().empty());
    EXPECT_EQ(RowsOf(table), (Rows{{"DEPT", "GR", "RES DEEP"},
                                   {"M", "GAPI", "OHMM"},
                                   {"100.0", "45.2", "12.5"},
                                   {"100.5", "-9999.0000", "13.1"},
                                   {"101.0", "47.9", "12.8"}}));
    // RawLine gives row 0 back as one comma-joined line, with the quotes that keep "RES DEEP" from
    // splitting when the line is read again.
    EXPECT_EQ(table.RawLine(0), "DEPT,GR,\"RES DEEP\"");  // a name with a blank stays one cell
    // The null value comes from the file's header, so it is -9999 here and not FileGrid's default.
    EXPECT_EQ(table.NullValue(), -9999.0F);
    EXPECT_EQ(table.LabelsRow(), 0);
    EXPECT_EQ(table.FirstDataRow(), 2);
    EXPECT_EQ(table.ColumnCount(), 3);
    // HeaderLines holds every line above the data, ending with the ~A line itself. Its names
    // ("DEPTH", "RES") differ from the labels row, so the labels must come from the curve section
    // and not from the ~A line.
    EXPECT_EQ(table.HeaderLines().size(), 15U);
    EXPECT_EQ(table.HeaderLines().back(), "~A  DEPTH   GR   RES");
    // IsNull takes column, then row. Column 1, row 3 is the GR cell "-9999.0000", which matches
    // the null value although it is written with four decimals.
    EXPECT_TRUE(table.IsNull(1, 3));
    // Of the three GR readings one is null, so the statistics count only 2 values.
    EXPECT_EQ(table.ColumnStats(1)->Count(), 2);

    // Parsing again (a change of load mode) keeps the curve table.
    table.SetOptions([&] {
        // The lambda copies the current options and changes one flag, so every other option stays
        // as it was loaded.
        auto o = table.Options();
        o.tabDelimited = true;
        return o;
    }());
    // Parse runs again under the changed options. The checks after it show the rows built from the
    // curve section survive: 5 rows, "RES DEEP" still in column 2 of row 0, and the same null
    // value.
    table.Parse();
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(2, 0), "RES DEEP");
    EXPECT_EQ(table.NullValue(), -9999.0F);
}

TEST(LasPass, WrappedStepsBecomeOneRowEach)
{
    test::OpenedTable table(test::DataFile("formats/wrapped.las").string());
    // A depth step whose values wrap onto several lines becomes a single row, with all four values
    // after DEPT.
    EXPECT_EQ(RowsOf(table), (Rows{{"DEPT", "A", "B", "C", "D"},
                                   {"M", "X", "X", "X", "X"},
                                   {"10.0", "1", "2", "3", "4"},
                                   {"10.5", "5", "6", "7", "8"}}));
    // The null value is read from this file's own header, so it differs from the one in well.las.
    EXPECT_EQ(table.NullValue(), -999.25F);
}

TEST(LasPass, WithoutCurveOrDataSectionLoadsAsPlainText)
{
    test::TemporaryFolder folder;
    struct Case {
        const char* text;
        const char* missing;
        const char* firstCell;
    };
    // The first case has no curve section and the second has no ~A section. Each must fall back to
    // plain text with exactly one message that names the missing section in quotes.
    for (const Case& c :
         {Case{"~V\nVERS. 2.0 :\n~A\n1 2\n", "~CURVE", "~V"}, Case{"~CURVE\nDEPT.M :\n1 2\n", "~A", "~CURVE"}}) {
        test::WriteBytes(folder / "plain.las", c.text);
        test::OpenedTable table((folder / "plain.las").string());
        ASSERT_EQ(table.LoadMessages().size(), 1U);
        EXPECT_NE(table.LoadMessages()[0].find(std::string("\"") + c.missing + "\""), std::string::npos)
            << table.LoadMessages()[0];
        // As plain text, row 0 holds the labels and the data start at row 1. The null value falls
        // back to FileGrid's default.
        EXPECT_EQ(table.FirstDataRow(), 1);
        EXPECT_EQ(table.NullValue(), FileGrid::kDefaultNullValue);
        EXPECT_EQ(table.Cell(0, 0), c.firstCell);
        // As plain text there is one row per line: the first text has 4 lines and the second,
        // which lacks ~A, has 3.
        EXPECT_EQ(table.RowCount(), 4 - (c.missing == std::string("~A") ? 1 : 0));
    }
}

TEST(LasHeader, ValueFieldAndJoinedLine)
{
    // ValueField returns the trimmed text between the period and the colon. A line with neither,
    // or with the colon before the period, gives an empty string.
    EXPECT_EQ(LasHeader::ValueField(" NULL.   -999.25 : NULL VALUE"), "-999.25");
    EXPECT_EQ(LasHeader::ValueField("NULL -999.25"), "");
    EXPECT_EQ(LasHeader::ValueField("A:B.C"), "");
    // JoinedLine joins the cells with commas, quotes the cell that holds a blank and leaves empty
    // cells empty, so the line splits back into the same four cells.
    EXPECT_EQ(LasHeader::JoinedLine({"M", "", "lbf ft", ""}), "M,,\"lbf ft\",");
}

TEST(LasPublicFiles, ReferenceSampleAndWrappedFile)
{
    VORLIX_SHARED_FILE_OR_SKIP(sample, "las/lasio/1.2/sample.las");
    test::OpenedTable table(sample.string());
    EXPECT_EQ(RowsOf(table)[0], (std::vector<std::string>{"DEPT", "DT", "RHOB", "NPHI", "SFLU", "SFLA", "ILM", "ILD"}));
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.NullValue(), -999.25F);
    // Column 7 is ILD, the last curve name in row 0.
    EXPECT_FLOAT_EQ(table.ColumnStats(7)->Mean(), 105.6F);

    VORLIX_SHARED_FILE_OR_SKIP(wrapped, "las/lasio/1.2/sample_wrapped.las");
    test::OpenedTable steps(wrapped.string());
    EXPECT_EQ(steps.ColumnCount(), 36);
    // Two header rows (names and units) come first, then the five depth steps.
    ASSERT_EQ(steps.RowCount(), 2 + 5);
    EXPECT_EQ(steps.Cell(35, 0), "LSWB");
    // Row 2 is the first depth step. These columns, up to the last one (35), show that values
    // wrapped over several lines land in the right cells.
    for (auto [col, value] : {std::pair{0, 910.0}, {2, 2692.7075}, {9, 96.5306}, {35, 0.0}})
        EXPECT_DOUBLE_EQ(steps.CellAsDouble(col, 2), value) << col;
    // Row 6 is the last of the five depth steps.
    EXPECT_DOUBLE_EQ(steps.CellAsDouble(0, 6), 909.5);
}

TEST(LasPublicFiles, RealLogsGiveTheirStatistics)
{
    VORLIX_SHARED_FILE_OR_SKIP(example, "las-extra/welly/example_1.las");
    test::OpenedTable table(example.string());
    // Subtracting the names row and the units row leaves the number of depth steps.
    EXPECT_EQ(table.RowCount() - 2, 2096);
    const CellMatch gr = table.FindCell("GR", true, -1, 0);
    ASSERT_TRUE(gr.found);
    // The column is found by its label and not by a fixed index, so the check holds wherever GR
    // sits in the file.
    StatsCalculator* stats = table.ColumnStats(gr.col);
    EXPECT_FLOAT_EQ(stats->Min(), 2.228455F);
    EXPECT_FLOAT_EQ(stats->Max(), 100.697662F);
    EXPECT_NEAR(stats->Mean(), 19.762391, 1e-4);

    VORLIX_SHARED_FILE_OR_SKIP(wrappedLog, "las-extra/welly/P-135_out.LAS");
    test::OpenedTable wrapped(wrappedLog.string());
    EXPECT_EQ(wrapped.RowCount() - 2, 4951);

    // A UTF-16 little-endian file with a byte order mark must load without messages and give the
    // same first label as an 8-bit file.
    VORLIX_SHARED_FILE_OR_SKIP(utf16, "las/lasio/encodings_utf16lebom.las");
    test::OpenedTable fromUtf16(utf16.string());
    EXPECT_TRUE(fromUtf16.LoadMessages().empty());
    EXPECT_EQ(fromUtf16.Cell(0, 0), "DEPT");
}

// Every public LAS file (1.2, 2.0, 3.0, wrapped, broken ones) loads as LAS or as plain text, quickly and with the
// table's invariants intact.
TEST(LasPublicFiles, EveryFileLoadsWithoutHarm)
{
    VORLIX_SHARED_FILE_OR_SKIP(folder, "las");
    int files = 0;
    for (const char* root : {"las", "las-extra"}) {
        const auto base = test::SharedTestFile(root);
        if (base.empty()) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
            // The length test drops any extension that cannot be ".las" before lowercasing.
            // Lowercasing lets files such as "P-135_out.LAS" count as well.
            if (!entry.is_regular_file() || entry.path().extension().string().size() != 4) continue;
            std::string ext = entry.path().extension().string();
            // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
            // values, which tolower does not accept.
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext != ".las") continue;
            test::OpenedTable table(entry.path().string());
            EXPECT_TRUE(table.OpenStatus().ok()) << entry.path();
            // The table's row count must agree with the size of its own row store.
            EXPECT_EQ(table.RowCount(), table.Rows().size()) << entry.path();
            // No row may hold more cells than ColumnCount, whether the file loaded as LAS or as
            // plain text.
            for (int r = 0; r < table.Rows().size(); ++r) ASSERT_LE(table.Rows().CellCount(r), table.ColumnCount());
            ++files;
        }
    }
    // This floor keeps an emptied or misplaced folder from passing by checking nothing.
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace vorlix
