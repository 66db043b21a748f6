// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

/// A colour as the whole program passes it: red in the lowest byte, green in the second, blue in the third and
/// zero in the top byte (red + 256 * green + 65536 * blue).
using Colour = std::uint32_t;

constexpr Colour MakeColour(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
           (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int RedOf(Colour c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Colour c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colour c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

/// Turns numbers into colours: one colour table (256 entries for the built-in kinds, any count from a colour
/// file) and a value range. Values below the range take the first entry, values above it the last.
class COLOURS {
public:
    /// The built-in tables, by number. Kinds above 4 select luPSEUDO.
    enum Kind { luPSEUDO = 0, luPSEUDO_inv = 1, luRAINBOW = 2, luRAINBOW_inv = 3, luGREY = 4 };
    static constexpr int kBuiltInSize = 256;

    /// One bar of a colour bar: its value and its colour.
    struct ColourBarEntry {
        float value;
        Colour colour;
    };

    explicit COLOURS(int kind = luPSEUDO, bool invert = false);

    /// Fills the table with a built-in kind (reversed with `invert`) and returns to the no-range state.
    void SelectTable(int kind, bool invert);
    /// Sets the value range; returns whether it is usable (a range of zero width is not, and then every colour
    /// is black). The minimum may exceed the maximum: the mapping then runs the other way.
    bool SetRange(float minimum, float maximum);
    /// The colour of a value; black while no usable range is set. With `mirror` the table is read backwards.
    Colour ColourOf(float value, bool mirror) const;
    /// The unclamped table index of a value; 0 without a usable range.
    int IndexOf(float value) const;
    /// Reads a colour file (".lut") when `pathOrName` names an existing file, otherwise selects the built-in
    /// table whose name ("luPSEUDO", "luRAINBOW_inv", ...) matches without regard to case. A text that is
    /// neither leaves everything as it was. A file keeps the current range; with `invert` its entries are
    /// taken from the last to the first. Fails, changing nothing, when the file cannot be read or has a
    /// malformed entry or no entry at all.
    Status LoadTable(const std::string& pathOrName, bool invert);

    float Minimum() const { return minimum_; }
    float Maximum() const { return maximum_; }
    bool Valid() const { return valid_; }
    const std::vector<Colour>& Table() const { return table_; }

    /// The 4095 bars of a colour bar from the minimum upwards in steps of a 4096th of the range.
    std::vector<ColourBarEntry> ColourBar() const;

    /// A text colour readable on `background`: each component 255 where the background's is below 220, else 0.
    static Colour ContrastColour(Colour background);
    /// The names `LoadTable` accepts, in kind order.
    static const char* const kTableNames[5];
    /// One built-in table (kinds 0 to 4), exactly as `SelectTable` fills it without inversion.
    static std::vector<Colour> BuiltInTable(int kind);

    /// Caption shown above a colour bar; empty until the user of the object sets it.
    std::string title;

private:
    void ResetRange();

    std::vector<Colour> table_;
    float minimum_ = 0;
    float maximum_ = 0;
    bool valid_ = false;
    double span_ = 0;
};

/// Reads the entries of a colour file: every row whose first field is an integer gives one colour from its
/// next three fields (components 0 to 65535, divided by 256). Other rows are skipped.
Result<std::vector<Colour>> ReadColourFile(const std::filesystem::path& path);
/// The same for the text of a colour file; `sourceName` names it in messages.
Result<std::vector<Colour>> ParseColourFile(std::string_view text, const std::string& sourceName);

}  // namespace vorlix
