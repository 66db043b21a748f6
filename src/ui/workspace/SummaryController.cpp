// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/SummaryController.h"

#include <QCheckBox>
#include <QSpinBox>
#include <memory>
#include <optional>
#include <utility>

#include "core/geo/VEC.h"
#include "core/table/FileGrid.h"
#include "core/table/StatsPages.h"
#include "core/table/StringGrid.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/CsvDataPage.h"
#include "ui/workspace/DataGridDelegate.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/DistinctValuesPage.h"
#include "ui/workspace/OptionsPage.h"
#include "ui/workspace/StatsPage.h"
#include "ui/workspace/TableEditor.h"
#include "ui/workspace/WorkspaceTask.h"

namespace vorlix::ui {
namespace {

// Selections up to this many cells get their statistics at once; larger ones as background work.
constexpr long long kInstantSelectionCells = 200000;

}  // namespace

// sharedGrid_ is called at each selection-statistics or correlation request, and the grid it
// returns is captured for the work.
SummaryController::SummaryController(Parts parts, std::function<StringGrid()> sharedGrid, QObject* parent)
    : QObject(parent), parts_(parts), sharedGrid_(std::move(sharedGrid))
{
}

void SummaryController::ShowStats()
{
    FileGrid& table = parts_.table;
    if (table.ColumnCount() == 0) return;
    // The job is prepared here from the table and shared by both lambdas. The worker runs it, and
    // the finishing lambda hands it to the editor.
    auto job = std::make_shared<FileGrid::StatsJob>(table.PrepareStats(-1));
    parts_.task.Run([job](TaskProgress& progress) { return job->Run(progress); },
                    [this, job](bool finished) {
                        // Nothing is shown if the work did not finish or the editor does not adopt
                        // the job. Otherwise the delegate is invalidated and the data grid
                        // repainted, so any colouring uses the new statistics.
                        if (!finished || !parts_.editor.AdoptStats(std::move(*job))) return;
                        StringGrid grid;
                        parts_.table.StatsToGrid(grid);
                        parts_.stats.Show(std::move(grid));
                        parts_.delegate.Invalidate();
                        parts_.data.StringGrid1->viewport()->update();
                        emit SummaryShown();
                    });
}

void SummaryController::ShowAllDistinctValues()
{
    if (parts_.table.ColumnCount() == 0) return;
    // The work reads a copy that shares the table's text, so edits meanwhile do not disturb it.
    auto copy = std::make_shared<FileGrid>();
    copy->Restore(parts_.table.Snapshot());
    // The spin box counts rows from 1, while `first` counts from 0; for example, 2 gives 1.
    const int first = parts_.data.CSpinEditFirstData->value() - 1;
    // Carries both results out of the worker in one value.
    struct Outcome {
        std::vector<std::string> memo;
        StringGrid grid;
    };
    parts_.task.Run(
        [copy, first](TaskProgress& progress) {
            progress.Begin("Listing distinct values", 0);
            Outcome outcome;
            // AllDistinctValues fills the grid and returns the text lines.
            outcome.memo = AllDistinctValues(*copy, first, outcome.grid);
            return outcome;
        },
        [this](Outcome outcome) {
            parts_.distinct.ShowMemo(outcome.memo);
            parts_.distinct.ShowGrid(std::move(outcome.grid));
            emit SummaryShown();
        });
}

void SummaryController::ListDistinctValues(int col)
{
    if (!parts_.table.IsColumn(col)) return;
    auto copy = std::make_shared<FileGrid>();
    copy->Restore(parts_.table.Snapshot());
    const int first = parts_.data.CSpinEditFirstData->value() - 1;
    parts_.task.Run(
        [copy, col, first](TaskProgress& progress) {
            progress.Begin("Listing distinct values", 0);
            return DistinctValuesMemo(*copy, col, first);
        },
        [this](std::vector<std::string> memo) {
            parts_.distinct.ShowMemo(memo);
            emit DistinctValuesListed();
        });
}

void SummaryController::SetColourColumn(int col, bool distinct)
{
    // The column's statistics are always worked out. The table snapshot is taken only with
    // `distinct`; otherwise the copy stays empty and is never read.
    auto job = std::make_shared<FileGrid::StatsJob>(parts_.table.PrepareStats(col));
    auto copy = std::make_shared<FileGrid>();
    if (distinct) copy->Restore(parts_.table.Snapshot());
    const int first = parts_.data.CSpinEditFirstData->value() - 1;
    auto values = std::make_shared<std::vector<std::string>>();
    parts_.task.Run(
        [job, copy, distinct, col, first, values](TaskProgress& progress) {
            if (!job->Run(progress)) return false;
            if (distinct) {
                // Distinct texts are kept in the order they come. Each one's position becomes its
                // colour index in UpdateColouring.
                for (DistinctValue& value : copy->DistinctValues(col, first)) values->push_back(std::move(value.text));
            }
            // A cancel during the listing gives false, so the finishing lambda changes nothing.
            return !progress.IsCancelled();
        },
        [this, job, col, distinct, values](bool finished) {
            if (!finished) return;
            // The values and their column are stored before the roles change, so UpdateColouring
            // finds distinctColumn_ matching the new colour column.
            parts_.editor.AdoptStats(std::move(*job));
            distinctColours_ = std::move(*values);
            distinctColumn_ = distinct ? col : -1;
            parts_.roles.Set(ColumnRoles::Colour, col);
            parts_.roles.SetUseDistinct(distinct);
            UpdateColouring();
        });
}

void SummaryController::UpdateColouring()
{
    FileGrid& table = parts_.table;
    GridColouring colouring;
    // The colouring is rebuilt from scratch each time. If the colour column is not a table column,
    // the colouring is left with no column set.
    const int col = parts_.roles.Column(ColumnRoles::Colour);
    colouring.rainbow = parts_.options.CheckBoxRainbow->isChecked();
    colouring.stringWidth = parts_.options.StringWidth();
    if (table.IsColumn(col)) {
        // The distinct list is used only when it belongs to the current colour column. Otherwise
        // the column's range is used, if its statistics have been computed; else no column is
        // coloured.
        if (parts_.roles.UseDistinct() && distinctColumn_ == col) {
            colouring.column = col;
            colouring.distinct = true;
            colouring.distinctCount = static_cast<int>(distinctColours_.size());
            // Maps each text to its position; for example, {"a", "b"} gives a→0 and b→1, with a
            // count of 2.
            for (std::size_t i = 0; i < distinctColours_.size(); ++i)
                colouring.distinctIndex.emplace(distinctColours_[i], static_cast<int>(i));
        } else if (table.StatsComputed(col)) {
            StatsCalculator* stats = table.ColumnStats(col);
            colouring.column = col;
            colouring.minimum = stats->Min();
            colouring.maximum = stats->Max();
        }
    }
    parts_.delegate.SetColouring(std::move(colouring));
    parts_.data.StringGrid1->viewport()->update();
}

void SummaryController::ForgetDistinctColours()
{
    // distinctColumn_ of -1 means no list is held, so UpdateColouring falls back to range
    // colouring.
    distinctColours_.clear();
    distinctColumn_ = -1;
}

void SummaryController::RefreshSelectionStats()
{
    const FileGrid& table = parts_.table;
    const GridRect rect = parts_.data.StringGrid1->SelectionRect();
    if (rect.IsEmpty()) return;
    // The count is worked out in long long so that large selections do not overflow int. For
    // example, columns 2 to 4 and rows 10 to 19 give 3 × 10 = 30 cells.
    const long long cells = static_cast<long long>(rect.right - rect.left + 1) * (rect.bottom - rect.top + 1);
    std::string segment;
    const int x = parts_.roles.Column(ColumnRoles::X);
    const int y = parts_.roles.Column(ColumnRoles::Y);
    // A segment is added only when the selection runs from the X column to the Y column over more
    // than one row. The top and bottom rows give its start and end points.
    if (rect.left == x && rect.right == y && x >= 0 && rect.bottom > rect.top) {
        const VEC vector(table.CellAsDouble(x, rect.top), table.CellAsDouble(y, rect.top),
                         table.CellAsDouble(x, rect.bottom), table.CellAsDouble(y, rect.bottom));
        segment = SelectionSegmentText(vector.length, vector.directionText(false));
    }
    const float nullValue = table.NullValue();
    const int width = parts_.options.StringWidth();
    // The work owns its grid and inputs, so it can run here or on the worker. Its progress is null
    // when it is run directly.
    const auto work = [grid = sharedGrid_(), rect, nullValue, width, segment](TaskProgress* progress) {
        if (progress != nullptr) progress->Begin("Selection statistics", 0);
        return SelectionStatsText(grid, rect, nullValue, width) + segment;
    };
    // Up to the limit, the text is worked out at once. Larger selections first show the cell
    // count, then the worker's text replaces it.
    if (cells <= kInstantSelectionCells) {
        parts_.statusBar.SetPanelText(0, ToQString(work(nullptr)));
        return;
    }
    parts_.statusBar.SetPanelText(0, tr("Selected Cells: %1 (working out their statistics)").arg(cells));
    parts_.task.Run([work](TaskProgress& progress) { return work(&progress); },
                    [this](std::string text) { parts_.statusBar.SetPanelText(0, ToQString(text)); });
}

void SummaryController::Correlation()
{
    const GridRect rect = parts_.data.StringGrid1->SelectionRect();
    const float nullValue = parts_.table.NullValue();
    // Correlation always runs as background work, whatever the size of the selection. A result
    // with no value shows no message.
    parts_.task.Run(
        [grid = sharedGrid_(), rect, nullValue](TaskProgress& progress) {
            progress.Begin("Correlation", 0);
            return CorrelationText(grid, rect, nullValue);
        },
        [this](std::optional<std::string> text) {
            if (text) parts_.dialogs.ShowMessage(ToQString(*text));
        });
}

}  // namespace vorlix::ui
