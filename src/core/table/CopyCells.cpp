// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/CopyCells.h"

#include <algorithm>

namespace vorlix {
namespace {

// This strips every byte up to and including space (tabs, CR, LF and other control bytes) from
// both ends. The unsigned cast keeps bytes of 0x80 and above, such as UTF-8 sequences, from
// counting as blank. An all-blank cell becomes empty.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

GridRect CopyRectangle(CopyMode mode, const GridRect& selection, int colCount, int rowCount, int firstDataRow,
                       bool excludeHeaders)
{
    GridRect rect = selection;
    switch (mode) {
        case CopyMode::Selection:
            break;
        case CopyMode::Columns:
            // Column copies keep the selection's left and right. A negative first data row is
            // treated as 0.
            rect.top = excludeHeaders ? std::max(firstDataRow, 0) : 0;
            rect.bottom = rowCount - 1;
            break;
        case CopyMode::Rows:
            rect.left = 0;
            rect.right = colCount - 1;
            break;
        case CopyMode::All:
            rect = {0, 0, colCount - 1, rowCount - 1};
            break;
    }
    // Every mode is clamped to the grid. With zero rows, for example, bottom ends at -1, below any
    // top of 0.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, colCount - 1);
    rect.bottom = std::min(rect.bottom, rowCount - 1);
    return rect;
}

std::string CopyText(const std::function<std::string_view(int col, int row)>& cell, const GridRect& rect,
                     std::string_view separator, ProgressSink& progress)
{
    std::string text;
    if (rect.IsEmpty()) return text;
    // The progress total is the number of rows. Each tick passes the count of rows done so far.
    progress.Begin("Copying", rect.bottom - rect.top + 1);
    ProgressTicker ticker(progress);
    for (int r = rect.top; r <= rect.bottom; ++r) {
        // On cancel, the text built so far is thrown away and "" is returned, never a partial
        // copy.
        if (!ticker.Tick(r - rect.top)) return {};
        // Separators go before every row but the first and every cell but the first, so nothing
        // trails the last row or cell.
        if (r > rect.top) text += "\r\n";
        for (int c = rect.left; c <= rect.right; ++c) {
            if (c > rect.left) text += separator;
            text += Trimmed(cell(c, r));
        }
    }
    return text;
}

}  // namespace vorlix
