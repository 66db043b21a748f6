// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/DatabaseSession.h"

#include <algorithm>
#include <chrono>

#include "core/db/DbInfoReport.h"
#include "core/db/InversionModelRecords.h"
#include "core/db/QueryText.h"

namespace vorlix::db {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    // Elapsed time from the steady clock, which system clock changes do not move.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Empty list returned by reference while no database is open.
const std::vector<std::string> kNoNames;

}  // namespace

std::string ExecuteOutcome::RecordsText() const
{
    return db::RecordsText(records);
}
std::string ExecuteOutcome::ExecTimeText() const
{
    return db::ExecTimeText(seconds);
}

Status DatabaseSession::Open(const std::filesystem::path& path)
{
    // The old connection is closed first, so a failed Open leaves the session with no database,
    // not the previous one.
    connection_.reset();
    auto connection = Connection::Open(path);
    if (!connection) return connection.status();
    connection_ = std::move(*connection);
    return Status::Ok();
}

void DatabaseSession::Close()
{
    connection_.reset();
}

std::string DatabaseSession::Caption(std::string_view versionText) const
{
    // With a database open: "Vorlix: " + versionText + " - " + the file path.
    std::string caption = "Vorlix: " + std::string(versionText);
    if (connection_) caption += " - " + connection_->Path().string();
    return caption;
}

const std::vector<std::string>& DatabaseSession::TableNames() const
{
    return connection_ ? connection_->TableNames() : kNoNames;
}

const std::vector<std::string>& DatabaseSession::ProcedureNames() const
{
    return connection_ ? connection_->ProcedureNames() : kNoNames;
}

Result<DefaultSelectOutcome> DatabaseSession::RunDefaultSelect(std::string_view table,
                                                               const QueryDisplayOptions& options,
                                                               ProgressSink& progress)
{
    if (!connection_) return Status::Error(kNoDatabaseMessage);
    auto fields = connection_->Fields(table);
    if (!fields) return fields.status();
    DefaultSelectOutcome outcome;
    for (const FieldInfo& field : *fields) outcome.allFields.push_back(field.name);
    // allFields keeps every field name, while the SELECT and the header use only the names
    // FilterReplicationFields keeps.
    const std::vector<std::string> columns = FilterReplicationFields(outcome.allFields);
    outcome.statement = BuildDefaultSelect(table, columns, options.limitRows, options.maxRowsText);

    SelectOptions select;
    select.countOnly = options.recordCountOnly;
    select.header = columns;
    // Timing starts here, so reading the fields and building the statement are not counted.
    const auto started = std::chrono::steady_clock::now();
    auto result = QueryRunner::RunSelect(*connection_, outcome.statement, select, {}, progress);
    if (!result) return result.status();
    outcome.seconds = SecondsSince(started);
    outcome.result = std::move(*result);
    // A result holding a BLOB field hides the update button.
    outcome.updateButtonVisible = !outcome.result.hasBlobField;
    return outcome;
}

Result<ExecuteOutcome> DatabaseSession::Execute(std::string_view text, const QueryDisplayOptions& options,
                                                ProgressSink& progress)
{
    ExecuteOutcome outcome;
    // Empty text returns an outcome with ran false and no error, even when no database is open.
    if (text.empty()) return outcome;
    if (!connection_) return Status::Error(kNoDatabaseMessage);
    outcome.ran = true;
    outcome.isSelect = IsSelectStatement(text);
    const auto started = std::chrono::steady_clock::now();
    if (outcome.isSelect) {
        SelectOptions select;
        // Text ParseMaxRows cannot read gives 1000 rows and a negative number gives 0: "abc" gives
        // 1000, "-5" gives 0.
        if (options.limitRows) select.displayLimit = std::max(0, ParseMaxRows(options.maxRowsText).value_or(1000));
        auto result = QueryRunner::RunSelect(*connection_, text, select, {}, progress);
        if (!result) return result.status();
        // The text enters the history only after it ran without error.
        history_.Add(std::string(text));
        outcome.records = result->recordCount;
        outcome.result = std::move(*result);
    } else {
        auto changed = connection_->Execute(text);
        if (!changed) return FailureOrCancel(changed.status(), progress, QueryRunner::kCancelled);
        history_.Add(std::string(text));
        outcome.records = *changed;
    }
    outcome.seconds = SecondsSince(started);
    // The history buttons are updated only after a successful run of either kind.
    history_.UpdateButtons();
    return outcome;
}

BatchOutcome DatabaseSession::RunBatch(std::string_view text, const QueryDisplayOptions& options,
                                       ProgressSink& progress,
                                       const std::function<void(const BatchOutcome&)>& afterStatement)
{
    // With no database, each non-empty line gets an error record numbered from 1; empty lines are
    // skipped but still counted, so a third line gives "3,Line_3,..." after the message.
    if (!connection_) {
        BatchOutcome outcome;
        const std::vector<std::string> lines = BatchRunner::SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const std::string number = std::to_string(i + 1);
            outcome.lines.push_back(number + ",Line_" + number + ",\"" + kNoDatabaseMessage + "\"");
        }
        return outcome;
    }
    BatchRunner::Options batch{options.limitRows, options.maxRowsText};
    return BatchRunner::Run(*connection_, text, batch, history_, progress, afterStatement);
}

LookupRunner::Outcome DatabaseSession::RunLookup(StringGrid& grid, std::string_view query, std::string_view placeholder,
                                                 int keyColumn, const std::function<void(int)>& afterRow,
                                                 ProgressSink& progress)
{
    if (!connection_) {
        LookupRunner::Outcome outcome;
        // With no database, the lookup counts as run and failed only when the placeholder is
        // non-empty and appears in the query; otherwise an empty outcome is returned.
        if (!placeholder.empty() && query.find(placeholder) != std::string_view::npos) {
            outcome.ran = true;
            outcome.status = Status::Error(kNoDatabaseMessage);
        }
        return outcome;
    }
    return LookupRunner::Run(*connection_, grid, query, placeholder, keyColumn, afterRow, progress);
}

Status DatabaseSession::SaveDbInfo(const std::filesystem::path& path, ProgressSink& progress)
{
    // The connection is passed as a pointer, null when no database is open.
    return DbInfoReport::Save(connection_.get(), path, progress);
}

FixDtm::Outcome DatabaseSession::RunFixDtm(bool silent, ProgressSink& progress)
{
    if (!connection_) {
        FixDtm::Outcome outcome;
        outcome.status = Status::Error(kNoDatabaseMessage);
        return outcome;
    }
    return FixDtm::Run(*connection_, silent, progress);
}

void DatabaseSession::Interrupt()
{
    // With no database open this does nothing.
    if (connection_) connection_->Interrupt();
}

Status DatabaseSession::WriteBackLayerModel(const StringGrid& results, int blobRow, const StringGrid& blobGrid)
{
    if (!connection_) return Status::Error(kNoDatabaseMessage);
    return InversionModelRecords::WriteBackLayerModel(*connection_, results, blobRow, blobGrid);
}

}  // namespace vorlix::db
