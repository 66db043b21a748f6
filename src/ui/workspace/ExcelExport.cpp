// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/ExcelExport.h"

#include <xlsxwriter.h>

#include <system_error>

#include "core/table/CellNumber.h"
#include "core/util/FileSystem.h"

namespace vorlix::ui {
namespace {

// The spreadsheet format's limits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

}  // namespace

// Forbidden characters are replaced first, then the name is cut to 31 characters, and only then
// are the apostrophes checked. This order means an apostrophe that truncation leaves at the end is
// also replaced. Example: "a/b:c" becomes "a_b_c".
std::string WorksheetName(std::string name)
{
    for (char& c : name) {
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    }
    if (name.size() > 31) name.resize(31);
    // Names may not begin or end with an apostrophe.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    // Only an empty input can reach here empty, and it becomes "Sheet1".
    return name.empty() ? std::string("Sheet1") : name;
}

Result<std::filesystem::path> WriteExcelWorkbook(const RowStore& rows, const std::string& sheetName,
                                                 const std::filesystem::path& folder, ProgressSink& progress)
{
    // The row limit is checked before any folder or file is created, so a table that is too large
    // leaves nothing on disk.
    if (rows.size() > kMaxRows) {
        return Status::Error("The table has " + std::to_string(rows.size()) + " rows; a spreadsheet holds at most " +
                             std::to_string(kMaxRows) + ".");
    }
    std::error_code ec;
    // A failure to create the folder is kept in `ec` and is not checked at this point.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / (WorksheetName(sheetName) + "-" + RandomFileSuffix() + ".xlsx");
    lxw_workbook_options options{};
    // In libxlsxwriter's constant-memory mode, each row is flushed as soon as a later row is
    // written, so rows must be written in ascending order. The loop below always does this.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.string().c_str(), &options);
    if (workbook == nullptr) return Status::Error("Unable to create the workbook " + path.string());
    // If no worksheet is added, the loop below never starts, and the check after workbook_close
    // removes the file and reports an error.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, WorksheetName(sheetName).c_str());
    progress.Begin("Writing the workbook", rows.size());
    ProgressTicker ticker(progress);
    // worksheet_write_string needs a NUL-terminated string, which a string_view does not
    // guarantee. This one buffer is reused for every text cell.
    std::string text;
    for (int r = 0; r < rows.size() && sheet != nullptr; ++r) {
        if (!ticker.Tick(r)) {
            workbook_close(workbook);
            // On cancel, the partly written workbook is closed and then deleted.
            std::filesystem::remove(path, ec);
            return Status::Cancelled("Writing the workbook cancelled");
        }
        const RowStore::RowView row = rows.View(r);
        // Cells past the format's column limit are dropped from each row.
        const int columns = std::min(row.size(), kMaxColumns);
        for (int c = 0; c < columns; ++c) {
            const std::string_view cell = row[c];
            // Empty cells are not written, so they stay blank in the sheet.
            if (cell.empty()) continue;
            if (const auto number = ParseCellNumber(cell)) {
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), *number, nullptr);
            } else {
                text.assign(cell);
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), text.c_str(),
                                       nullptr);
            }
        }
    }
    // The workbook is only written out at close, so write errors surface here. Any failure deletes
    // the file.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR || sheet == nullptr) {
        std::filesystem::remove(path, ec);
        return Status::Error("Unable to write the workbook " + path.string() + ": " + lxw_strerror(error));
    }
    return path;
}

}  // namespace vorlix::ui
