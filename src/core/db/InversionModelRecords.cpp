// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/InversionModelRecords.h"

#include <algorithm>
#include <cctype>

#include "core/db/BlobLayout.h"
#include "core/db/NameCase.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix::db {
namespace {

Result<std::int64_t> IntegerCell(std::string_view text)
{
    const auto value = ParseDecimalInteger(text);
    // The message quotes the cell's text, for example "'12a' is not a valid integer value".
    if (!value) return Status::Error("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<std::int64_t>(*value);
}

}  // namespace

int InversionModelRecords::FindColumn(const StringGrid& grid, std::string_view name)
{
    int found = 0;
    for (int c = 0; c < grid.ColCount(); ++c) {
        // The loop does not stop at the first match, so the rightmost match wins. When the name is
        // absent, the result stays 0, and a missing column reads column 0.
        if (EqualNoCase(grid.Cell(c, 0), name)) found = c;
    }
    return found;
}

Status InversionModelRecords::WriteBackLayerModel(Connection& connection, const StringGrid& results, int blobRow,
                                                  const StringGrid& blobGrid)
{
    const int nameColumn = FindColumn(results, "Name");
    const int idColumn = FindColumn(results, "ID");
    const int layersColumn = FindColumn(results, "NumLayers");
    // The blob is encoded before any cell is converted or any statement runs, so an encoding
    // failure leaves the database unchanged.
    auto blob = EncodeBlobGrid(blobGrid);
    if (!blob) return blob.status();
    auto layers = IntegerCell(results.Cell(layersColumn, blobRow));
    if (!layers) return layers.status();
    auto id = IntegerCell(results.Cell(idColumn, blobRow));
    if (!id) return id.status();

    // The same named parameters are bound to both the UPDATE and the INSERT.
    const SqlParameters parameters = {
        {"f_Name", std::string(results.Cell(nameColumn, blobRow))},
        {"f_NumLayers", *layers},
        {"f_LayerDefs", BlobValue{std::move(*blob)}},
        {"f_ID", *id},
    };
    auto updated =
        connection.Execute(std::string("UPDATE [Initial Inversion Models] SET  [Name] = :f_Name,") +
                               " [NumLayers] = :f_NumLayers, [LayerDefs] = :f_LayerDefs " + " WHERE [ID] = :f_ID",
                           parameters);
    if (!updated) return updated.status();
    // Any row changed by the UPDATE means the record existed. Zero rows means no record has that
    // ID, so an INSERT follows.
    if (*updated > 0) return Status::Ok();
    auto inserted =
        connection.Execute(std::string("INSERT INTO [Initial Inversion Models] ([ID], [Name], ") +
                               " [NumLayers], [LayerDefs]) VALUES (  " + " :f_ID, :f_Name, :f_NumLayers, :f_LayerDefs)",
                           parameters);
    if (!inserted) return inserted.status();
    // An INSERT that reports no changed row is turned into an error.
    if (*inserted == 0) return Status::Error("Error creating / inserting record");
    return Status::Ok();
}

Status InversionModelRecords::DuplicateLastRow(StringGrid& grid)
{
    const int r = grid.RowCount();
    // An empty grid fails before anything is changed.
    if (r < 1) return Status::Error("There is no row to duplicate.");
    // The row is added first, so a later ID failure leaves a copy whose ID is the same as the last
    // row's.
    grid.SetRowCount(r + 1);
    // The copy goes through the row's comma text, as the grid's row text would.
    const std::vector<std::string_view> source = grid.RowCells(r - 1);
    std::vector<std::string> items(source.begin(), source.end());
    // The round trip through comma text copies only the cells' text; any bytes attached to
    // "<BLOB>" cells are not carried over.
    const std::vector<std::string> copy = SplitCommaText(JoinCommaText(items));
    grid.SetRowCells(r, copy);
    const int idColumn = FindColumn(grid, "ID");
    auto id = IntegerCell(grid.Cell(idColumn, r - 1));
    if (!id) return id.status();
    // For example, an ID of "41" in the last row gives "42" in the copy.
    grid.SetCell(idColumn, r, std::to_string(*id + 1));
    return Status::Ok();
}

}  // namespace vorlix::db
