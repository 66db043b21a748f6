// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/FixDtm.h"

#include <iterator>

namespace vorlix::db {

namespace {

// Keeps the updates of one run together: rolled back unless Release() is called.
class Savepoint {
public:
    // `open_` records whether SAVEPOINT succeeded; when it did not, the destructor issues no
    // rollback.
    explicit Savepoint(sqlite3* db) : db_(db), open_(ExecSqlite(db, "SAVEPOINT fix_dtm").ok()) {}
    ~Savepoint()
    {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE is
        // needed to end it too. Any error here is ignored because a destructor cannot report it.
        if (open_) (void)ExecSqlite(db_, "ROLLBACK TO fix_dtm; RELEASE fix_dtm");
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool IsOpen() const { return open_; }
    /// Keeps the changes. When that fails (an interrupt can stop it too) the savepoint stays open, and is rolled
    /// back when this object goes.
    Status Release()
    {
        Status released = ExecSqlite(db_, "RELEASE fix_dtm");
        if (released.ok()) open_ = false;
        return released;
    }

private:
    sqlite3* db_;
    bool open_;
};

}  // namespace

FixDtm::Outcome FixDtm::Run(Connection& connection, bool silent, ProgressSink& progress)
{
    Outcome outcome;
    // A statement interrupted by the cancel fails: that is the cancel, not an error of the database.
    const auto failed = [&](Status status) {
        outcome.status = FailureOrCancel(std::move(status), progress, kCancelled);
        return outcome;
    };
    // Error messages are always kept; confirmations are dropped only in silent mode.
    auto say = [&](std::string message, bool confirmation) {
        if (!(confirmation && silent)) outcome.messages.push_back(std::move(message));
    };

    auto marker = connection.Query("SELECT [Name], [Setting] FROM [Database Display Settings] WHERE [Name] = 'DTM'");
    if (!marker) return failed(marker.status());
    const auto markers = (*marker)->CountRemaining();
    // The marker cursor is ended before any update runs. Its count was read just above, so the
    // result does not depend on the cursor.
    marker->reset();
    if (!markers) return failed(markers.status());
    if (*markers > 0) {
        outcome.alreadyRun = true;
        // The count is appended with no separator: a single marker row gives "...on this
        // database!1".
        say("Query has already been run on this database!" + std::to_string(*markers), true);
        return outcome;
    }

    struct Step {
        const char* sql;
        const char* error;
        const char* confirmation;
        // A pointer to the Outcome field that receives this step's row count, assigned through
        // `outcome.*step.count`.
        long long Outcome::*count;
    };
    static constexpr Step kSteps[] = {
        {"UPDATE [Location Lookup Table] INNER JOIN [Station Inversions] ON [Location Lookup Table].ID = "
         "[Station Inversions].ID SET [Location Lookup Table].Elevation = "
         "[Station Inversions].[DTM]-[Station Inversions].[HeliZ]",
         "ERROR Location Lookup Table", "Location Lookup: ", &Outcome::locationRows},
        {"UPDATE [Stations Table] INNER JOIN [Station Inversions] ON [Stations Table].ID = [Station Inversions].ID "
         "SET [Stations Table].Elevation = [Station Inversions].[DTM]-[Station Inversions].[HeliZ]",
         "ERROR Stations Table", "Stations Table: ", &Outcome::stationRows},
        {"UPDATE [Station Inversions] INNER JOIN [Stations Table] ON [Station Inversions].ID = [Stations Table].ID "
         "SET [Station Inversions].DTM = [Stations Table].Elevation",
         "ERROR Stations Inversions Table", nullptr, &Outcome::inversionRows},
    };
    // The total is 4: three updates plus the marker insert.
    progress.Begin("fix DTM", std::size(kSteps) + 1);
    Savepoint savepoint(connection.Handle());
    int done = 0;
    for (const Step& step : kSteps) {
        // Cancel is checked before each statement. Returning here lets the savepoint's destructor
        // roll back what earlier steps changed.
        if (progress.IsCancelled()) return failed(Status::Cancelled(kCancelled));
        auto changed = connection.Execute(step.sql);
        if (!changed) return failed(changed.status());
        progress.Advance(++done);
        outcome.*step.count = *changed;
        // When a step changes no rows, the earlier steps' updates are kept. For example, if the
        // second update changes 0 rows, locationRows holds the first update's count, stationRows
        // is 0, the message is "ERROR Stations Table", and completed stays false.
        if (*changed <= 0) {
            // As the program always did: the updates before the empty one stay.
            if (savepoint.IsOpen()) outcome.status = savepoint.Release();
            say(step.error, false);
            return outcome;
        }
        // The third step has no confirmation here; its count is reported after the marker insert
        // as "Stations Inversions Table: n".
        if (step.confirmation) say(step.confirmation + std::to_string(*changed), true);
    }
    const std::string count = std::to_string(outcome.inversionRows);
    // The marker's Setting is the inversion row count as text, so a later run finds the 'DTM' row
    // and stops at the check above.
    auto inserted = connection.Execute(" INSERT INTO [Database Display Settings] ([Name] ,[Setting]) VALUES ('DTM','" +
                                       count + "' )");
    if (!inserted) return failed(inserted.status());
    // This cancel check comes after the insert but before the release, so a cancel here rolls back
    // the marker along with the updates.
    if (progress.IsCancelled()) return failed(Status::Cancelled(kCancelled));
    if (savepoint.IsOpen()) {
        // A failed release leaves the savepoint open, and the destructor then rolls everything
        // back.
        if (Status released = savepoint.Release(); !released) return failed(released);
    }
    progress.Advance(++done);
    say("Stations Inversions Table: " + count, true);
    say("DO NOT RUN THIS AGAIN - EXIT NOW!", true);
    outcome.completed = true;
    return outcome;
}

}  // namespace vorlix::db
