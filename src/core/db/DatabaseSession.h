// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/BatchRunner.h"
#include "core/db/Connection.h"
#include "core/db/FixDtm.h"
#include "core/db/LookupRunner.h"
#include "core/db/QueryHistory.h"
#include "core/db/QueryRunner.h"
#include "core/table/StringGrid.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The query options of the main window's top strip.
struct QueryDisplayOptions {
    bool recordCountOnly = true;       ///< "Record Count Only": the default select counts and reads no rows
    bool limitRows = false;            ///< the check box before "Max Rows"
    std::string maxRowsText = "1000";  ///< "Max Rows" as typed
};

/// What a table click shows: its field list, the default query text and its result.
struct DefaultSelectOutcome {
    std::vector<std::string> allFields;  ///< every field, replication columns included
    std::string statement;               ///< the default select that ran
    SelectResult result;
    bool updateButtonVisible = true;  ///< shown by every default select, hidden when it met a blob field
    double seconds = 0;
};

/// What running the custom query shows.
struct ExecuteOutcome {
    bool ran = false;  ///< false for an empty text: nothing happened
    bool isSelect = false;
    long long records = 0;  ///< record count of a select, rows affected by an action statement
    double seconds = 0;
    std::optional<SelectResult> result;  ///< a select's grid; an action statement leaves the grid as it was
    std::string RecordsText() const;
    std::string ExecTimeText() const;
};

/// The database side of the main window: the one open connection, the query history and the operations the
/// window's buttons run. The window shows what these return; nothing here talks to a person.
///
/// One operation at a time: a window may run an operation on a worker thread, and then calls nothing else on the
/// session until it has ended, except Interrupt.
class DatabaseSession {
public:
    /// Connects to a database; the previous connection is closed first, also when the new one fails (later queries
    /// then fail with "No database is open.").
    Status Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return connection_ != nullptr; }
    Connection* CurrentConnection() { return connection_.get(); }

    /// "Vorlix: " + version + " - " + the database path (the window caption after an open).
    std::string Caption(std::string_view versionText) const;
    const std::vector<std::string>& TableNames() const;
    const std::vector<std::string>& ProcedureNames() const;

    /// A click on a table: its fields and the default select without the replication columns.
    Result<DefaultSelectOutcome> RunDefaultSelect(std::string_view table, const QueryDisplayOptions& options,
                                                  ProgressSink& progress = NullProgress::Instance());
    /// "&Execute": the whole text as one statement; a select fills a grid, anything else reports rows affected.
    /// A successful statement joins the history and updates the history buttons.
    Result<ExecuteOutcome> Execute(std::string_view text, const QueryDisplayOptions& options,
                                   ProgressSink& progress = NullProgress::Instance());
    /// "Execute - Query per line".
    BatchOutcome RunBatch(std::string_view text, const QueryDisplayOptions& options,
                          ProgressSink& progress = NullProgress::Instance(),
                          const std::function<void(const BatchOutcome&)>& afterStatement = {});
    /// The lookup over a loaded table.
    LookupRunner::Outcome RunLookup(StringGrid& grid, std::string_view query, std::string_view placeholder,
                                    int keyColumn, const std::function<void(int)>& afterRow = {},
                                    ProgressSink& progress = NullProgress::Instance());
    /// "Save DB Info".
    Status SaveDbInfo(const std::filesystem::path& path, ProgressSink& progress = NullProgress::Instance());
    /// The fix-DTM update.
    FixDtm::Outcome RunFixDtm(bool silent, ProgressSink& progress = NullProgress::Instance());
    /// "Update Blob Field".
    Status WriteBackLayerModel(const StringGrid& results, int blobRow, const StringGrid& blobGrid);

    QueryHistory& History() { return history_; }

    /// Stops the statement that another thread is running on the connection (see Connection::Interrupt); the
    /// operation running it then ends as cancelled when its progress sink says so.
    void Interrupt();

    static constexpr const char* kNoDatabaseMessage = "No database is open.";

private:
    std::unique_ptr<Connection> connection_;
    QueryHistory history_;
};

}  // namespace vorlix::db
