// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/DataGridDelegate.h"

#include <QPainter>

#include "core/colour/HlsColour.h"
#include "core/table/AFile.h"
#include "core/table/CellNumber.h"
#include "ui/common/QtText.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/FileGridModel.h"
#include "ui/workspace/WorkspaceColours.h"

namespace vorlix::ui {
namespace {

// Caches are bounded so that scrolling through a million rows never grows them without end.
constexpr std::size_t kCacheLimit = 20000;

}  // namespace

// Only references are kept. All caches start empty and are filled lazily by paint.
DataGridDelegate::DataGridDelegate(FileGrid& table, const ColumnRoles& roles, const FileGridModel& model,
                                   QObject* parent)
    : QStyledItemDelegate(parent), table_(table), roles_(roles), model_(model)
{
}

void DataGridDelegate::SetColouring(GridColouring colouring)
{
    colouring_ = std::move(colouring);
    // The rainbow flag chooses between the two lookup tables.
    lookup_.SelectTable(colouring_.rainbow ? COLOURS::luRAINBOW : COLOURS::luPSEUDO, false);
    if (colouring_.distinct) {
        // In distinct mode the range runs from 0 to the number of distinct texts, for example 0 to
        // 4 for four texts, so each index from distinctIndex gets its own place in the table.
        lookupValid_ = lookup_.SetRange(0.0F, static_cast<float>(colouring_.distinctCount));
    } else {
        lookupValid_ = lookup_.SetRange(colouring_.minimum, colouring_.maximum);
    }
    // An invalid colouring (column below 0) clears lookupValid_ whatever SetRange returned, so
    // ColoursOfRow falls back to striping.
    if (!colouring_.Valid()) lookupValid_ = false;
    // Row colours worked out under the previous colouring must not survive, hence the full reset.
    Invalidate();
}

void DataGridDelegate::Invalidate()
{
    rowColours_.clear();
    ranges_.clear();
    rangeKnown_.clear();
    links_.clear();
    // Recording the current generation stops DropStaleCaches from clearing the freshly emptied
    // caches again on the next lookup.
    cachedGeneration_ = table_.Generation();
}

void DataGridDelegate::DropStaleCaches() const
{
    // The caches are mutable because paint is const. Any change of the table's generation empties
    // all four caches at the next lookup instead of at the moment of the change.
    if (cachedGeneration_ == table_.Generation()) return;
    rowColours_.clear();
    ranges_.clear();
    rangeKnown_.clear();
    links_.clear();
    cachedGeneration_ = table_.Generation();
}

const DataGridDelegate::RowColours& DataGridDelegate::ColoursOfRow(int gridRow) const
{
    DropStaleCaches();
    if (const auto found = rowColours_.find(gridRow); found != rowColours_.end()) return found->second;
    // Past the limit the whole map is dropped rather than single entries evicted, so it never
    // holds much more than kCacheLimit rows.
    if (rowColours_.size() > kCacheLimit) rowColours_.clear();
    // By default the fill is an invalid QColor, which means the grid's own background, and the bar
    // gets kBarColour.
    RowColours colours{QColor(), kBarColour};
    if (colouring_.Valid() && lookupValid_) {
        const std::string_view text = table_.Cell(colouring_.column, gridRow);
        float value = 0;
        if (colouring_.distinct) {
            const auto found = colouring_.distinctIndex.find(std::string(text));
            // A text that is not among the distinct values gets -1, below the range that starts at
            // 0.
            value = found == colouring_.distinctIndex.end() ? -1.0F : static_cast<float>(found->second);
        } else {
            value = static_cast<float>(
                StatsCalculator::StringToNumber(text, StatsCalculator::kNotANumber, true, colouring_.stringWidth));
        }
        const Colour colour = lookup_.ColourOf(value, false);
        // The fill is the bar colour raised to lightness 200, so the tint stays pale behind the
        // text.
        colours.fill = ToQColor(WithLightness(colour, 200));
        colours.bar = ToQColor(colour);
    } else if (gridRow % 2 == 0) {
        colours.fill = kEvenRowFill;
    }
    return rowColours_.emplace(gridRow, colours).first->second;
}

QColor DataGridDelegate::RowFill(int gridRow) const
{
    return ColoursOfRow(gridRow).fill;
}

QColor DataGridDelegate::BarColour(int gridRow) const
{
    return ColoursOfRow(gridRow).bar;
}

const DataGridDelegate::ColumnRange& DataGridDelegate::RangeOf(int col) const
{
    // Columns outside the table get this shared empty range, whose valid flag is false, so they
    // draw no bars.
    static const ColumnRange none;
    DropStaleCaches();
    if (col < 0 || col >= table_.ColumnCount()) return none;
    // Both vectors are rebuilt whenever their size differs from the column count, which also
    // happens after DropStaleCaches has emptied them. Every column then has to be looked up again.
    if (ranges_.size() != static_cast<std::size_t>(table_.ColumnCount())) {
        ranges_.assign(static_cast<std::size_t>(table_.ColumnCount()), ColumnRange{});
        rangeKnown_.assign(ranges_.size(), false);
    }
    const auto at = static_cast<std::size_t>(col);
    // The column is marked known before the statistics are checked, so a column without statistics
    // is asked once per generation and not on every paint.
    if (!rangeKnown_[at]) {
        rangeKnown_[at] = true;
        if (table_.StatsComputed(col)) {
            StatsCalculator* stats = table_.ColumnStats(col);
            if (stats != nullptr && stats->Count() > 0) {
                // The span is stored as max minus min. A column of equal values gets 0, and paint
                // then draws no bar for it.
                ranges_[at] = {true, stats->Min(), stats->Max() - stats->Min()};
            }
        }
    }
    return ranges_[at];
}

LinkState DataGridDelegate::LinkStateOf(std::string_view text) const
{
    DropStaleCaches();
    const std::string key(text);
    if (const auto found = links_.find(key); found != links_.end()) return found->second;
    if (links_.size() > kCacheLimit) links_.clear();
    LinkState state = LinkState::Missing;
    // Empty text stays Missing without any look on disk.
    if (!key.empty()) {
        const AFile file(key, table_.Directory());
        // The checks run in a fixed order and the first match wins: the name itself (file or
        // folder), then its tab, then the name in the base folder, then its tab there.
        if (file.exists || file.isDirectory) {
            state = LinkState::Exists;
        } else if (file.tabExists) {
            state = LinkState::TabExists;
        } else if (file.existsInBase) {
            state = LinkState::InFolder;
        } else if (file.tabExistsInBase) {
            state = LinkState::TabInFolder;
        }
    }
    // Missing results are cached too, so each distinct name is looked up on disk at most once per
    // generation while the cache stays under its limit.
    links_.emplace(key, state);
    return state;
}

QColor DataGridDelegate::LinkColour(LinkState state)
{
    switch (state) {
        case LinkState::Exists:
            return Qt::blue;
        case LinkState::TabExists:
            return Qt::red;
        case LinkState::InFolder:
            return QColor(0, 255, 0);  // lime
        case LinkState::TabInFolder:
            return QColor(255, 0, 255);  // fuchsia
        case LinkState::Missing:
            break;
    }
    // Missing, and any value not listed above, falls through to black.
    return Qt::black;
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    // The view's row is mapped to a grid row, and every row used below is a grid row.
    const int row = model_.GridRowOf(index.row());
    const bool fixed = row < model_.FixedRows();
    // The labels row only counts when the model shows fixed rows. Other rows above FirstDataRow
    // are header rows.
    const bool labels = model_.FixedRows() > 0 && row == table_.LabelsRow();
    const bool headerRow = !labels && row < table_.FirstDataRow();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect rect = option.rect;

    painter->save();
    painter->setClipRect(rect);
    QColor fill;
    // Fill precedence: the labels row's role colour, then the selection, then the row tint for
    // non-fixed rows. Fixed rows that are not the labels row get no fill.
    if (labels) {
        fill = LabelFill(roles_, col, LabelsRowColour());
    } else if (selected) {
        fill = kSelectedFill;
    } else if (!fixed) {
        fill = RowFill(row);
    }
    if (fill.isValid()) painter->fillRect(rect, fill);

    // Bars are drawn only on data rows, and only in columns whose statistics give a non-zero span.
    if (!labels && !headerRow && !fixed) {
        const ColumnRange& range = RangeOf(col);
        if (range.valid && range.range != 0) {
            const float value = table_.CellAsFloat(col, row);
            // Non-numeric cells and cells equal to the table's null value get no bar.
            if (value != FileGrid::kNotANumber && value != table_.NullValue()) {
                // The bar width is the value's fraction of the span: with minimum 10, span 40 and
                // value 30 the fraction is 0.5, so the bar covers half the cell. It starts 18 px
                // below the top and is drawn only when the cell is taller than that.
                const double fraction = (value - range.minimum) / range.range;
                const int width = static_cast<int>(fraction * rect.width());
                if (width > 0 && rect.height() > 18)
                    painter->fillRect(QRect(rect.left(), rect.top() + 18, width, rect.height() - 18), BarColour(row));
            }
        }
    }

    QFont font = option.font;
    QColor text = Qt::black;
    const std::string_view cell = table_.Cell(col, row);
    if (labels) {
        font.setBold(true);
    } else if (col == roles_.Column(ColumnRoles::Link) && !cell.empty()) {
        font.setUnderline(true);
        text = LinkColour(LinkStateOf(cell));
    }
    // The header-row colour overrides the link colour. Selection then turns the text white
    // everywhere except on the labels row.
    if (headerRow) text = kHeaderRowText;
    if (selected && !labels) text = Qt::white;
    painter->setFont(font);
    painter->setPen(text);
    // Text is inset by 2 px on the left and top and 1 px on the right, drawn on one line and cut
    // off by the clip rectangle set above.
    painter->drawText(rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(cell));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(selected ? Qt::white : Qt::black, 1, Qt::DotLine));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // Restoring undoes the clip, font and pen, so the next cell starts from a clean painter.
    painter->restore();
}

}  // namespace vorlix::ui
