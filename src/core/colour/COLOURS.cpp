// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/colour/COLOURS.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Sentinels for the no-range state: the minimum sits above the maximum, so Minimum() and Maximum()
// read back as an empty range until SetRange is called.
constexpr float kNoRangeMinimum = 1.0e32f;
constexpr float kNoRangeMaximum = -1.0e32f;

// Blue to cyan over entries 0 to 85 (green rises 3 a step, reaching 255 at 85), then red rises and
// blue falls up to entry 169, then yellow, then green falls. For example, entry 100 is red 45,
// green 255, blue 211.
std::vector<Colour> PseudoTable()
{
    std::vector<Colour> t(COLOURS::kBuiltInSize);
    for (int k = 0; k <= 85; ++k) t[k] = MakeColour(0, 3 * k, 255);
    for (int k = 86; k <= 169; ++k) t[k] = MakeColour(3 * (k - 85), 255, 256 - 3 * (k - 85));
    t[170] = MakeColour(255, 255, 0);
    t[171] = MakeColour(255, 253, 0);
    // Green falls from 250 at entry 172 to 1 at entry 255 (250 - 3 * 83).
    for (int k = 172; k <= 255; ++k) t[k] = MakeColour(255, 250 - 3 * (k - 172), 0);
    return t;
}

// The rainbow's red and green ramps are drawn in runs; each run starts at its own value and steps by its own
// increment. {first entry, last entry, start value, step}.
struct Ramp {
    int first;
    int last;
    int start;
    int step;
};

std::vector<Colour> RainbowTable()
{
    std::vector<Colour> t(COLOURS::kBuiltInSize);
    // Entries 0 and 1 take green 0 and 3; entries 2 to 63 take 7 up to 251 (7 + 4 * 61); blue
    // stays 255 throughout.
    constexpr Ramp kGreenUp[] = {{0, 1, 0, 3}, {2, 63, 7, 4}};
    for (const Ramp& r : kGreenUp)
        for (int k = r.first; k <= r.last; ++k) t[k] = MakeColour(0, r.start + r.step * (k - r.first), 255);
    // Blue falls from 251 at entry 64 to 3 at entry 126 (251 - 4 * 62) while green stays full.
    for (int k = 64; k <= 126; ++k) t[k] = MakeColour(0, 255, 251 - 4 * (k - 64));
    // For example, entry 140 lies in the run {134, 146, 26, 4}, so its red is 26 + 4 * 6 = 50.
    constexpr Ramp kRedUp[] = {{127, 128, 0, 3},   {129, 133, 7, 4},   {134, 146, 26, 4},  {147, 158, 77, 4},
                               {159, 160, 126, 3}, {161, 172, 133, 4}, {173, 185, 180, 4}, {186, 192, 231, 4}};
    for (const Ramp& r : kRedUp)
        for (int k = r.first; k <= r.last; ++k) t[k] = MakeColour(r.start + r.step * (k - r.first), 255, 0);
    // Green falls back run by run with red held at 255; for example, entry 254 lies in {245, 254,
    // 39, 4} and gets green 39 - 36 = 3.
    constexpr Ramp kGreenDown[] = {{193, 202, 251, 4}, {203, 223, 210, 4}, {224, 244, 124, 4}, {245, 254, 39, 4}};
    for (const Ramp& r : kGreenDown)
        for (int k = r.first; k <= r.last; ++k) t[k] = MakeColour(255, r.start - r.step * (k - r.first), 0);
    t[255] = MakeColour(255, 0, 0);
    return t;
}

std::vector<Colour> GreyTable()
{
    std::vector<Colour> t(COLOURS::kBuiltInSize);
    // Entry k is the grey with all three components equal to k; the loop stops before entry 255,
    // which is set on its own.
    for (int k = 0; k < 255; ++k) t[k] = MakeColour(k, k, k);
    t[255] = MakeColour(255, 255, 254);
    return t;
}

// Takes the table by value, so a temporary from PseudoTable or RainbowTable is reversed in place
// and returned without a second copy.
std::vector<Colour> Reversed(std::vector<Colour> table)
{
    std::reverse(table.begin(), table.end());
    return table;
}

}  // namespace

// The order matches the Kind enum, so LoadTable can pass a name's index straight to SelectTable as
// its kind.
const char* const COLOURS::kTableNames[5] = {"luPSEUDO", "luPSEUDO_inv", "luRAINBOW", "luRAINBOW_inv", "luGREY"};

// Any kind outside 1 to 4 falls to the default and gives the pseudo table.
std::vector<Colour> COLOURS::BuiltInTable(int kind)
{
    switch (kind) {
        case luPSEUDO_inv:
            return Reversed(PseudoTable());
        case luRAINBOW:
            return RainbowTable();
        case luRAINBOW_inv:
            return Reversed(RainbowTable());
        case luGREY:
            return GreyTable();
        default:
            return PseudoTable();
    }
}

COLOURS::COLOURS(int kind, bool invert)
{
    SelectTable(kind, invert);
}

void COLOURS::ResetRange()
{
    minimum_ = kNoRangeMinimum;
    maximum_ = kNoRangeMaximum;
    valid_ = false;
    // span_ is derived from the sentinels and is negative; valid_ is false, so ColourOf and
    // IndexOf return before using it.
    span_ = static_cast<double>(maximum_) - static_cast<double>(minimum_);
}

void COLOURS::SelectTable(int kind, bool invert)
{
    // The reversed kinds stay reversed with the invert flag; the others turn round with it.
    switch (kind) {
        case luPSEUDO_inv:
        case luRAINBOW_inv:
            table_ = BuiltInTable(kind);
            break;
        case luRAINBOW:
        case luGREY:
            table_ = BuiltInTable(kind);
            if (invert) std::reverse(table_.begin(), table_.end());
            break;
        default:
            // luPSEUDO and every unknown kind come here: invert picks the reversed pseudo table.
            // luPSEUDO_inv ignores the flag, so it stays reversed either way.
            table_ = BuiltInTable(invert ? luPSEUDO_inv : luPSEUDO);
            break;
    }
    // Selecting a table always drops the range, so callers must call SetRange again after
    // SelectTable.
    ResetRange();
}

bool COLOURS::SetRange(float minimum, float maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    // The span is taken in double so wide float ranges stay finite: -3e38 to 3e38 gives 6e38,
    // which is beyond float but fine in double. A NaN or infinite bound makes it non-finite, and
    // the range is then refused.
    span_ = static_cast<double>(maximum) - static_cast<double>(minimum);
    valid_ = span_ != 0 && std::isfinite(span_);
    return valid_;
}

Colour COLOURS::ColourOf(float value, bool mirror) const
{
    if (!valid_ || table_.empty()) return 0;
    const float d = value - minimum_;
    // The value's place in the range, scaled to 0..255: with range 0 to 10, a value of 5 gives
    // 127.5 and so index 127. Below the range the result is negative and clamps to 0; above it, it
    // clamps to 255.
    float a = static_cast<float>(d / span_ * 255.0);
    int index = 0;
    if (!std::isnan(a)) {  // a value that cannot be placed takes the first entry
        a = std::clamp(a, 0.0f, 255.0f);
        index = static_cast<int>(a);
    }
    // Mirroring always counts back from 255, whatever the size of the table.
    if (mirror) index = 255 - index;
    // With a file table shorter than 256 entries, higher indexes take the last entry: with 16
    // entries, index 127 gives entry 15.
    if (static_cast<std::size_t>(index) < table_.size()) return table_[index];
    return table_.back();
}

int COLOURS::IndexOf(float value) const
{
    if (!valid_) return 0;
    // The same scale as ColourOf, without clamping: with range 0 to 10, a value of 20 gives 510.
    const double index = (static_cast<double>(value) - minimum_) / span_ * 255.0;
    // A non-finite result, or one outside the range of int, gives 0 instead of an undefined
    // conversion.
    if (!std::isfinite(index) || index >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
        index <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0)
        return 0;
    return static_cast<int>(index);
}

Status COLOURS::LoadTable(const std::string& pathOrName, bool invert)
{
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as "not a file" instead
    // of throwing, so it is then tried as a table name.
    if (!pathOrName.empty() && std::filesystem::is_regular_file(pathOrName, ec)) {
        Result<std::vector<Colour>> entries = ReadColourFile(pathOrName);
        if (!entries) return entries.status();
        // The table is replaced only after the whole file has parsed; the range is kept, unlike
        // the named-table branch below.
        table_ = std::move(entries).value();
        if (invert) std::reverse(table_.begin(), table_.end());
        return Status::Ok();
    }
    // A matching name goes through SelectTable, which also resets the range; with no match the
    // function still returns Ok and changes nothing.
    for (int kind = 0; kind < 5; ++kind) {
        if (EqualsIgnoringCase(pathOrName, kTableNames[kind])) {
            SelectTable(kind, invert);
            break;
        }
    }
    return Status::Ok();
}

std::vector<COLOURS::ColourBarEntry> COLOURS::ColourBar() const
{
    constexpr int kBars = 4095;
    // Each step is a 4096th of the range, but only 4095 bars are made: with range 0 to 4096 the
    // bars run from 0 to 4094. Colours come from ColourOf, so every bar is black while the range
    // is not usable.
    const float delta = (maximum_ - minimum_) / 4096.0f;
    std::vector<ColourBarEntry> bars;
    bars.reserve(kBars);
    for (int i = 0; i < kBars; ++i) {
        const float v = minimum_ + static_cast<float>(i) * delta;
        bars.push_back({v, ColourOf(v, false)});
    }
    return bars;
}

Colour COLOURS::ContrastColour(Colour background)
{
    // For example, background (230, 100, 0) gives (0, 255, 255).
    const auto flip = [](int component) { return component < 220 ? 255 : 0; };
    return MakeColour(flip(RedOf(background)), flip(GreenOf(background)), flip(BlueOf(background)));
}

Result<std::vector<Colour>> ReadColourFile(const std::filesystem::path& path)
{
    Result<std::string> text = ReadWholeFile(path);
    if (!text) return text.status();
    return ParseColourFile(text.value(), path.string());
}

Result<std::vector<Colour>> ParseColourFile(std::string_view text, const std::string& sourceName)
{
    // A colour file is read as a table with the default delimiting (white space or commas).
    FileGrid table;
    if (Status loaded = table.LoadText(text); !loaded) return loaded;
    std::vector<Colour> entries;
    for (int row = 0; row < table.RowCount(); ++row) {
        // Rows whose first cell is not an integer, such as headers or notes, are skipped without
        // error.
        if (!ParseDecimalInteger(table.Cell(0, row))) continue;
        int components[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            const std::optional<std::int32_t> value = ParseDecimalInteger(table.Cell(c + 1, row));
            // A row that starts with an integer must have all three components; the first bad one
            // fails the whole file, naming the 1-based row.
            if (!value || *value < 0 || *value > 65535)
                return Status::ErrorAtLine(row + 1, "Colour file \"" + sourceName + "\", line " +
                                                        std::to_string(row + 1) +
                                                        ": an entry needs red, green and blue as whole numbers from 0 "
                                                        "to 65535.");
            // 16-bit components reduced to 8 bits: 65535 gives 255 and 32768 gives 128.
            components[c] = *value / 256;
        }
        entries.push_back(MakeColour(components[0], components[1], components[2]));
    }
    // A file whose rows are all skipped is refused, so LoadTable never installs an empty table.
    if (entries.empty()) return Status::Error("Colour file \"" + sourceName + "\" holds no colour entries.");
    return entries;
}

}  // namespace vorlix
