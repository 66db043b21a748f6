// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

#include "OpenedTable.h"
#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/TextFileReader.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vorlix {
namespace {

using test::Rows;
using test::RowsOf;

struct FileCase {
    const char* name;
    std::string bytes;
    Rows rows;
    std::size_t lineCount;
};

class FileGridFileCases : public ::testing::TestWithParam<FileCase> {};

// Each case writes its bytes raw to a fresh temporary folder, opens them through FileGrid::Open
// and checks the rows, the number of stored lines, and that RowCount agrees with the row store.
TEST_P(FileGridFileCases, ReadsLinesAndRows)
{
    const FileCase& c = GetParam();
    test::TemporaryFolder folder;
    const auto path = folder / "data.csv";
    test::WriteBytes(path, c.bytes);
    FileGrid table;
    ASSERT_TRUE(table.Open(path.string()).ok());
    EXPECT_EQ(RowsOf(table), c.rows);
    EXPECT_EQ(table.Lines().size(), c.lineCount);
    EXPECT_EQ(table.RowCount(), table.Rows().size());
}

// The UTF-16 cases give their byte count (10 and 8) because the literals hold NUL bytes that would
// otherwise end the string. The UTF-16LE 0xE9 unit comes back as the two UTF-8 bytes C3 A9, while
// the Latin-1 byte B0 is kept as it is. A trailing empty line still counts as a line (3 lines, 2
// rows), but an empty line inside the file stays an empty row. The lambda turns each case's name
// into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Files, FileGridFileCases,
                         ::testing::Values(FileCase{"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, 2},
                                           FileCase{"lf_without_last_break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, 2},
                                           FileCase{"bare_cr", "a\rb\rc", {{"a"}, {"b"}, {"c"}}, 3},
                                           FileCase{"mixed_ends", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, 4},
                                           FileCase{"empty_line_inside", "a\n\nb\n", {{"a"}, {}, {"b"}}, 3},
                                           FileCase{"empty_last_line_is_no_row", "a\nb\n\n", {{"a"}, {"b"}}, 3},
                                           FileCase{"utf8_bom_dropped", "\xEF\xBB\xBFx,y\n", {{"x", "y"}}, 1},
                                           FileCase{"utf16le_bom",
                                                    std::string("\xFF\xFE"
                                                                "a\0,\0\xE9\0\n\0",
                                                                10),
                                                    {{"a", "\xC3\xA9"}},
                                                    1},
                                           FileCase{
                                               "utf16be_bom", std::string("\xFE\xFF\0a\0,\0b", 8), {{"a", "b"}}, 1},
                                           FileCase{"latin1_bytes_stay",
                                                    "\xB0"
                                                    "C,5\n",
                                                    {{"\xB0"
                                                      "C",
                                                      "5"}},
                                                    1},
                                           FileCase{"cr_at_end", "a\r", {{"a"}}, 1}, FileCase{"empty_file", "", {}, 0}),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A missing path still opens with an ok status and no message. BaseName and Extension are still
// taken from the path, and a folder path also gives zero rows.
TEST(FileGridLoad, MissingFileGivesAnEmptyTableWithoutMessage)
{
    test::TemporaryFolder folder;
    test::OpenedTable table((folder / "nothing-here.csv").string());
    EXPECT_TRUE(table.OpenStatus().ok());
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.BaseName(), "nothing-here");
    EXPECT_EQ(table.Extension(), ".csv");
    test::OpenedTable folderTable(folder.path().string());
    EXPECT_EQ(folderTable.RowCount(), 0);
}

TEST(FileGridLoad, ModesAreAppliedByParse)
{
    FileGrid table;
    // The default split treats blank, tab and comma all as separators, so "a b\tc,d" gives four
    // cells.
    test::LoadFrom(table, "a b\tc,d\n");
    EXPECT_EQ(RowsOf(table), (Rows{{"a", "b", "c", "d"}}));
    // Options() hands back a copy, so each change is made on the copy and written back with
    // SetOptions. As the asserts show, the new mode only takes effect at the next Parse.
    table.SetOptions([&] {
        auto o = table.Options();
        o.tabDelimited = true;
        return o;
    }());
    table.Parse();
    EXPECT_EQ(RowsOf(table), (Rows{{"a b", "c,d"}}));
    // Tab mode is switched off before the custom delimiter is set. The custom split on a blank
    // then leaves the tab and the comma inside the second cell.
    table.SetOptions([&] {
        auto o = table.Options();
        o.tabDelimited = false;
        return o;
    }());
    table.SetOptions([&] {
        auto o = table.Options();
        o.customDelimited = true;
        return o;
    }());
    table.SetOptions([&] {
        auto o = table.Options();
        o.customDelimiter = " ";
        return o;
    }());
    table.Parse();
    EXPECT_EQ(RowsOf(table), (Rows{{"a", "b\tc,d"}}));
}

// Parse brings back the default roles: labels row 0, first data row 1 and the default null value,
// whatever was set before.
TEST(FileGridLoad, ParseResetsRolesAndNullValue)
{
    FileGrid table;
    test::LoadFrom(table, "x,y\n1,2\n");
    table.SetLabelsRow(1);
    table.SetFirstDataRow(5);
    table.SetNullValue(3);
    table.Parse();
    EXPECT_EQ(table.LabelsRow(), 0);
    EXPECT_EQ(table.FirstDataRow(), 1);
    EXPECT_EQ(table.NullValue(), FileGrid::kDefaultNullValue);
}

TEST(FileGridLoad, HeaderOnlyReadsTenLinesOfAtMost4095Characters)
{
    test::TemporaryFolder folder;
    std::string text = std::string(5000, 'x') + "\r\n";
    for (int i = 0; i < 20; ++i) text += "a" + std::to_string(i) + "\tb c\r\n";
    test::WriteBytes(folder / "big.txt", text);
    FileGrid table;
    table.SetOptions([&] {
        auto o = table.Options();
        o.headerOnly = true;
        return o;
    }());
    table.SetOptions([&] {
        auto o = table.Options();
        o.tabDelimited = true;
        return o;
    }());
    ASSERT_TRUE(table.Open((folder / "big.txt").string()).ok());
    ASSERT_EQ(table.Lines().size(), 10U);
    EXPECT_EQ(table.Lines()[0].size(), 4095U);
    EXPECT_EQ(table.Lines()[1].size(), 905U);
    EXPECT_EQ(RowsOf(table)[2], (std::vector<std::string>{"a0", "b c"}));
    EXPECT_EQ(table.RowCount(), 10);
}

// LoadLines keeps all 3 given lines, but the trailing empty one is not a row. LoadText then
// replaces every line, and the CRLF line end is dropped.
TEST(FileGridLoad, LoadLinesAndLoadTextReplaceTheLines)
{
    FileGrid table;
    const std::vector<std::string> pasted = {"h1,h2", "1,2", ""};
    table.LoadLines(pasted);
    EXPECT_EQ(table.Lines().size(), 3U);
    EXPECT_EQ(RowsOf(table), (Rows{{"h1", "h2"}, {"1", "2"}}));
    table.LoadText("only\r\n");
    EXPECT_EQ(test::LinesOf(table), (std::vector<std::string>{"only"}));
}

// Big enough for several blocks and worker threads: every row must come out as the single-line rule says.
TEST(FileGridLoad, LargeInputParsesLikeLineByLine)
{
    std::string text;
    std::mt19937 random(7);
    for (int r = 0; r < 60000; ++r) {
        // Each row has three cells. Row multiples of 1000 add a fourth, quoted cell with doubled
        // quotes. Multiples of 5000 (also multiples of 1000) add three more, so row 0 has 7 cells,
        // which is the ColumnCount expected. Every third row ends in LF and the others in CRLF.
        text += std::to_string(r) + ", " + std::to_string(random() % 1000) + ".25,\"id " + std::to_string(r % 7) + "\"";
        if (r % 1000 == 0) text += ",\"say \"\"x\"\"\"";  // a cell that needs its own text
        if (r % 5000 == 0) text += ",extra,cells,here";
        text += r % 3 ? "\r\n" : "\n";
    }
    FileGrid table;
    test::LoadFrom(table, text);
    ASSERT_EQ(table.RowCount(), 60000);
    EXPECT_EQ(table.ColumnCount(), 7);
    // The parsed rows are checked against the single-line tokeniser run on the stored raw line.
    // The sampled rows sit on both sides of the 1000 and 5000 boundaries and at the two ends.
    const LineTokeniser tokeniser;
    for (int r : {0, 1, 999, 1000, 4999, 5000, 31337, 59999}) {
        const std::vector<std::string> expected = tokeniser.Split(table.RawLine(r));
        ASSERT_EQ(RowsOf(table)[static_cast<std::size_t>(r)], expected) << "row " << r;
    }
    // Column 3 of row 1000 is the quoted cell: its outer quotes are removed and the doubled quotes
    // become single.
    EXPECT_EQ(table.Cell(3, 1000), "say \"x\"");
}

TEST(FileGridLoad, BadInputGivesATableNotACrash)
{
    test::TemporaryFolder folder;
    std::mt19937 random(3);
    std::string binary(300000, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    std::string wide;
    // There are 100000 numbers, each followed by a comma, so the first row has 100001 cells and
    // the last one is empty.
    for (int i = 0; i < 100000; ++i) wide += std::to_string(i) + ",";
    wide += "\n1,2\n";
    // 2 << 20 is 2097152 'q' bytes, which come back as a single cell of that length.
    const std::string longLine = std::string(2 << 20, 'q') + "\nshort\n";
    const std::string unterminated = "a,\"never closed, 1, 2\nb,c\n";
    const std::string invalidUtf8 = "\xC3\x28,\xFF\xFE\xFD\n";
    const std::string nul = std::string("a\0b,c\n", 6);
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{{"binary.bin", binary},
                                                                                      {"wide.csv", wide},
                                                                                      {"long.txt", longLine},
                                                                                      {"quote.csv", unterminated},
                                                                                      {"utf8.csv", invalidUtf8},
                                                                                      {"nul.csv", nul}}) {
        test::WriteBytes(folder / name, bytes);
        FileGrid table;
        ASSERT_TRUE(table.Open((folder / name).string()).ok()) << name;
        EXPECT_EQ(table.RowCount(), table.Rows().size()) << name;
        EXPECT_GE(table.ColumnCount(), 0) << name;
        StringGrid grid;
        // Each input must open ok, keep RowCount equal to the row store, and copy into a
        // StringGrid without error.
        EXPECT_TRUE(table.FillGrid(grid).ok()) << name;
    }
    test::OpenedTable wideTable((folder / "wide.csv").string());
    EXPECT_EQ(wideTable.ColumnCount(), 100001);
    EXPECT_EQ(wideTable.Cell(99999, 0), "99999");
    test::OpenedTable longTable((folder / "long.txt").string());
    EXPECT_EQ(longTable.Cell(0, 0).size(), std::size_t{2} << 20);
    EXPECT_EQ(longTable.Cell(0, 1), "short");
    test::OpenedTable quoteTable((folder / "quote.csv").string());
    // The unclosed quote takes the rest of its own line as one cell, but it does not swallow the
    // next line: "b,c" is still parsed as row 1.
    EXPECT_EQ(RowsOf(quoteTable), (Rows{{"a", "never closed, 1, 2"}, {"b", "c"}}));
    test::OpenedTable utf8Table((folder / "utf8.csv").string());
    EXPECT_EQ(utf8Table.Cell(1, 0), "\xFF\xFE\xFD");
    test::OpenedTable nulTable((folder / "nul.csv").string());
    // The NUL byte stays inside the cell, so the comparison uses a string_view of explicit length
    // 3.
    EXPECT_EQ(nulTable.Cell(0, 0), std::string_view("a\0b", 3));
}

#ifndef _WIN32
// A file without a size to go by (a pipe) is read to its end.
TEST(FileGridLoad, ReadsAPipe)
{
    test::TemporaryFolder folder;
    const auto fifo = folder / "pipe.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The writer runs on its own thread because a FIFO only passes data once both ends are open.
    // It is joined after ReadLines has read up to the end of the data.
    std::thread writer([&] { test::WriteBytes(fifo, "a,b\n1,2\n"); });
    LineList lines;
    EXPECT_TRUE(TextFileReader::ReadLines(fifo.string(), lines).ok());
    writer.join();
    EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"a,b", "1,2"}));
}
#endif

// Counts what the loader reports and cancels at a chosen stage.
class RecordingProgress : public ProgressSink {
public:
    // cancelIn_ names the stage to cancel in. The sink reports cancelled once the name passed to
    // the most recent Begin equals it, and never before any Begin.
    explicit RecordingProgress(std::string cancelIn = "") : cancelIn_(std::move(cancelIn)) {}
    void Begin(std::string_view task, std::int64_t total) override
    {
        stages.emplace_back(task);
        totals.push_back(total);
    }
    void Advance(std::int64_t done) override { last = done; }
    bool IsCancelled() const override { return !stages.empty() && stages.back() == cancelIn_; }

    // These hold each Begin's stage name and total, in call order; last keeps the value of the
    // latest Advance.
    std::vector<std::string> stages;
    std::vector<std::int64_t> totals;
    std::int64_t last = 0;

private:
    std::string cancelIn_;
};

TEST(FileGridLoad, ReportsProgressAndCanBeCancelled)
{
    test::TemporaryFolder folder;
    std::string text;
    // There are 200000 lines, each followed by '\n'. So the reading total should equal text.size()
    // bytes, and the last reported count should be 200000 rows.
    for (int r = 0; r < 200000; ++r) text += std::to_string(r) + ",1.5,2.5,text\n";
    test::WriteBytes(folder / "big.csv", text);

    RecordingProgress progress;
    FileGrid table;
    table.SetProgress(&progress);
    ASSERT_TRUE(table.Open((folder / "big.csv").string()).ok());
    EXPECT_EQ(progress.stages, (std::vector<std::string>{"Reading", "Splitting lines"}));
    EXPECT_EQ(progress.totals[0], static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(progress.last, 200000);

    // A cancel in either stage must end with the "Loading cancelled" message and leave no rows
    // behind.
    for (const char* stage : {"Reading", "Splitting lines"}) {
        RecordingProgress cancelling(stage);
        FileGrid cancelled;
        cancelled.SetProgress(&cancelling);
        const Status status = cancelled.Open((folder / "big.csv").string());
        EXPECT_EQ(status.message(), "Loading cancelled") << stage;
        EXPECT_EQ(cancelled.RowCount(), 0) << stage;
        EXPECT_EQ(cancelled.Rows().size(), 0) << stage;
    }
}

// A file cut short while it is read (here by the progress sink, after the first 16 MB piece) gives the rows of
// what was there, not a failure or a crash.
TEST(FileGridLoad, FileThatShrinksWhileReadGivesWhatWasThere)
{
    test::TemporaryFolder folder;
    const auto path = folder / "shrinking.csv";
    // The file grows until it reaches 20 MiB. keep = 16777216 + 85 = 16777301 bytes, which is
    // 986900 whole lines plus a one-byte fragment.
    const std::string line = "1234567,2.5,text\n";  // 17 bytes
    std::string text;
    while (text.size() < (std::size_t{20} << 20)) text += line;
    test::WriteBytes(path, text);
    const std::size_t keep = (std::size_t{16} << 20) + 5 * line.size();

    // On the first Advance only (done guards any repeat), this sink shrinks the file on disk to
    // keep bytes. It never cancels.
    struct Truncating : ProgressSink {
        std::filesystem::path path;
        std::size_t keep = 0;
        bool done = false;
        void Begin(std::string_view, std::int64_t) override {}
        void Advance(std::int64_t) override
        {
            if (done) return;
            std::filesystem::resize_file(path, keep);
            done = true;
        }
        bool IsCancelled() const override { return false; }
    } truncating;
    truncating.path = path;
    truncating.keep = keep;

    FileGrid table;
    table.SetProgress(&truncating);
    ASSERT_TRUE(table.Open(path.string()).ok());
    // The division rounds up, so the trailing fragment counts as a line: (16777301 + 16) / 17 =
    // 986901.
    EXPECT_EQ(table.Lines().size(), (keep + line.size() - 1) / line.size());
    EXPECT_EQ(table.Cell(2, 0), "text");
    EXPECT_EQ(table.RowCount(), static_cast<int>(table.Rows().size()));
}

}  // namespace
}  // namespace vorlix
