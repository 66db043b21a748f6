// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Truncated and overwritten copies of a public Access file: every table reads whole, or the reading fails with a
// message that names the file and the table. The library's own diagnostics never reach the error stream.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "TestSupport.h"
#include "core/db/Connection.h"
#include "core/db/GridCsv.h"
#include "core/db/QueryRunner.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::db {
namespace {

// Every table as comma text, or the failure of reading it.
std::map<std::string, Result<std::string>> ReadEveryTable(Connection& connection)
{
    // Keyed by table name, so callers can look up each table of the undamaged file among the
    // tables of a damaged copy.
    std::map<std::string, Result<std::string>> tables;
    for (const std::string& table : connection.TableNames()) {
        // Views are skipped, so only tables stored in the file are read and compared.
        if (connection.IsView(table)) continue;
        // The name goes in brackets so that names with spaces, such as "Order Details", still form
        // one name in the statement.
        auto result = QueryRunner::RunSelect(connection, "SELECT * FROM [" + table + "]", {});
        // A read that works keeps its grid as CSV text for exact comparison; a failed read keeps
        // its status, so its message can be checked later.
        tables.emplace(table,
                       result ? Result<std::string>(GridCsvText(result->grid)) : Result<std::string>(result.status()));
    }
    return tables;
}

// Sends file descriptor 2 to a temporary file while it lives; Text() is what was written.
class ErrorStreamCapture {
public:
    // The temporary file is opened before descriptor 2 is moved, so the redirect has a place to
    // point.
    ErrorStreamCapture() : file_(std::tmpfile())
    {
        // Flushing first sends output already buffered in stderr to the real stream rather than
        // into the capture.
        std::fflush(stderr);
        // A duplicate of the real descriptor 2 is kept so Restore can put it back.
        saved_ = dup(2);
        // From here on, every write to descriptor 2 lands in the temporary file, including writes
        // from library code that does not use C++ streams.
        dup2(fileno(file_), 2);
    }
    ~ErrorStreamCapture()
    {
        // Restoring before fclose keeps descriptor 2 from being left on a closed file.
        Restore();
        std::fclose(file_);
    }
    std::string Text()
    {
        // Capture ends here, so later output goes to the real stream and the text read back is
        // final.
        Restore();
        std::string text;
        std::rewind(file_);
        char buffer[4096];
        // Reads in 4096-byte pieces until fread returns 0, so output of any length is collected.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
        return text;
    }

private:
    void Restore()
    {
        // A saved_ of -1 marks the stream as already restored, so calling Text and then the
        // destructor restores only once.
        if (saved_ < 0) return;
        // Anything still buffered in stderr is written into the capture before the switch back.
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

TEST(AccessDamage, TablesReadWholeOrFailNamingTheFileAndTheTable)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "access/mdbtestdata/nwind.mdb");
    // The undamaged file is read first; its texts are the reference that each damaged copy is
    // compared against.
    auto original = Connection::Open(source);
    ASSERT_TRUE(original) << original.message();
    const std::map<std::string, Result<std::string>> whole = ReadEveryTable(**original);
    for (const auto& [table, text] : whole) ASSERT_TRUE(text) << table << ": " << text.message();
    // The connection to the undamaged file is released before any damaged copy is opened.
    original->reset();

    const std::string bytes = ReadWholeFile(source).value();
    // Damage is placed in 4096-byte pages; pages counts only whole pages, and any partial page at
    // the end is never touched.
    constexpr std::size_t kPage = 4096;
    const std::size_t pages = bytes.size() / kPage;
    struct Damage {
        std::string name;
        std::string bytes;
        bool detectable;  // flipped bits inside values change them without any sign: only the stream is checked
    };
    std::vector<Damage> damages;
    // Four truncations, for example with a 1000-page file: 250, 500, 750 and 999 pages.
    for (const std::size_t keep : {pages / 4, pages / 2, pages * 3 / 4, pages - 1})
        damages.push_back({"truncated to " + std::to_string(keep) + " pages", bytes.substr(0, keep * kPage), true});
    // Starts at page 8 and steps a twelfth of the file; with 1000 pages the step is 83, giving
    // pages 8, 91, … 921, twelve places in all.
    for (std::size_t page = 8; page < pages; page += pages / 12) {
        std::string overwritten = bytes;
        // The whole page becomes 0xAA bytes.
        for (std::size_t i = page * kPage; i < (page + 1) * kPage; ++i) overwritten[i] = static_cast<char>(0xAA);
        damages.push_back({"page " + std::to_string(page) + " overwritten", std::move(overwritten), true});
        std::string flipped = bytes;
        // Every 97th byte from offset 16 is inverted: offsets 16, 113, … 4090, 43 bytes in each
        // page.
        for (std::size_t i = page * kPage + 16; i < (page + 1) * kPage; i += 97)
            flipped[i] = static_cast<char>(~flipped[i]);
        damages.push_back({"page " + std::to_string(page) + " bit-flipped", std::move(flipped), false});
    }

    test::TemporaryFolder folder;
    // Capture starts before any damaged copy is opened, so library diagnostics from every open and
    // read are collected.
    ErrorStreamCapture capture;
    for (const Damage& damage : damages) {
        const std::filesystem::path file = folder / "damaged.mdb";
        // The temporary stream closes at the end of the statement, so all bytes are on disk before
        // Open reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.bytes;
        auto connection = Connection::Open(file);
        // A copy that cannot be opened at all is accepted, provided the message names the file.
        if (!connection) {
            EXPECT_NE(connection.message().find(file.string()), std::string::npos) << damage.name;
            continue;
        }
        const std::map<std::string, Result<std::string>> read = ReadEveryTable(**connection);
        // Bit-flipped copies are still opened and read in full, so any diagnostics they cause
        // reach the capture, but their texts are not compared.
        if (!damage.detectable) continue;
        // Iterating over the reference tables makes every table that was listed before still have
        // to be listed.
        for (const auto& [table, text] : whole) {
            const auto found = read.find(table);
            if (found == read.end()) {
                ADD_FAILURE() << damage.name << ": the table " << table << " is no longer listed";
                continue;
            }
            // A failed read must name both the file and the table.
            if (!found->second) {
                EXPECT_NE(found->second.message().find(file.string()), std::string::npos) << found->second.message();
                EXPECT_NE(found->second.message().find(table), std::string::npos) << found->second.message();
                continue;
            }
            // A read that works must match the reference exactly; anything shorter or changed
            // counts as a silent partial read.
            EXPECT_TRUE(found->second.value() == text.value())
                << damage.name << ": the table " << table << " was read in part without a failure";
        }
    }
    // Text restores descriptor 2 before the check, so the test's own failure output reaches the
    // real stream.
    const std::string diagnostics = capture.Text();
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.substr(0, 2000);
}

}  // namespace
}  // namespace vorlix::db
