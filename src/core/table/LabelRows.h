// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

namespace vorlix {

/// The workspace's two row spins, as the user sees them: "Data Labels:" (1-based labels row; 0 for none) and
/// "First Data:" (1-based first data row).
struct LabelRowSpins {
    int labels = 1;
    int first = 2;
    bool operator==(const LabelRowSpins&) const = default;

    /// The table's labels row and first data row (0-based, never negative).
    int LabelsRow() const { return labels > 0 ? labels - 1 : 0; }
    int FirstDataRow() const { return first > 0 ? first - 1 : 0; }
};

/// Keeps "First Data:" below "Data Labels:" after either changed. When the table's labels row (0-based) is at or
/// below the new labels spin and the first data spin is too, the data starts right after the labels; in any
/// case a first data spin at or above the labels spin moves to just below it.
LabelRowSpins ApplyLabelRowRules(LabelRowSpins spins, int tableLabelsRow);

/// Column names for a table without a labels row: "Column: 01" ... with as many digits as the column count has,
/// plus one ("Column: 001" from 10 columns on).
std::vector<std::string> GeneratedColumnNames(int count);

}  // namespace vorlix
