// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/FieldType.h"

namespace vorlix {

/// The statistics of one column: classifies its texts (integers, decimals, other text), learns their width and
/// decimals, turns them into numbers and derives sum, mean, standard deviation, coefficient of variation,
/// median and extremes, with optional iterative rejection of outliers.
class StatsCalculator {
public:
    /// Number of characters whose codes make up the number of a text that is not one ("Stats.StringWidth").
    static constexpr int kDefaultStringWidth = 5;
    static constexpr float kNotANumber = -99999.0F;
    /// The statistic rows, in their fixed order.
    static constexpr int kStatCount = 18;
    static const std::array<const char*, kStatCount> kStatNames;
    enum Stat {
        kSum,
        kSd,
        kCv,
        kMean,
        kMedian,
        kMin,
        kMax,
        kRange,
        kOutliers,
        kCount,
        kNulls,
        kTotal,
        kWidth,
        kPrecision,
        kFloats,
        kInts,
        kStrings,
        kType
    };

    explicit StatsCalculator(float rejectFactor = -1.0F, int stringWidth = kDefaultStringWidth);

    std::vector<float> values;  ///< every accepted number, in the order added (reordered when completed)
    float sd = 0;
    float mean = 0;
    float median = 0;
    float cv = 0;
    float min = 1e32F;
    float max = -1e32F;
    double sum = 0;
    std::int32_t outliers = 0;
    std::int32_t nulls = 0;
    float rejectFactor = -1;  ///< k of the rejection rule; -1 switches rejection off
    double sumSquares = 0;
    bool complete = false;
    float nullValue = -1e32F;
    std::int32_t width = 0;
    std::int32_t precision = 0;
    std::int32_t floats = 0;
    std::int32_t ints = 0;
    std::int32_t strings = 0;
    std::int32_t type = 1;  ///< 0 integer, 1 float, 2 string
    std::string name;
    int stringWidth = kDefaultStringWidth;

    /// Classifies a cell text and adds its number.
    void AddText(std::string_view text) { AddText(text, false); }
    /// The same; with `mayReadAhead` the text may be read up to TextBuffer::kReadAhead bytes past its end (cells
    /// of a loaded table), which reads numbers faster.
    void AddText(std::string_view text, bool mayReadAhead) { AddTexts({&text, 1}, mayReadAhead); }
    /// Adds the texts of a run of cells in their order, as AddText does with each (`mayReadAhead` as there).
    void AddTexts(std::span<const std::string_view> texts, bool mayReadAhead);
    /// Takes in what `later` (with the same null value and string width) learnt from the texts that follow the
    /// ones given to this calculator: the counts, width and decimals, and its values after this one's.
    void Append(const StatsCalculator& later);
    /// Appends a value when it passes the checks (with `checkNull`: not the null value nor -99999; always:
    /// strictly between -1e30 and 1e30); a refused value counts as a null.
    bool AddValue(float value, bool checkNull);
    void Reset();
    void Compute();

    double Sum();
    float Sd();
    float Mean();
    float Cv();
    std::int32_t Count() const { return released_ ? releasedCount_ : static_cast<std::int32_t>(values.size()); }
    /// Sorts `values` and returns their median (0 without values).
    float Median();
    /// Frees `values` of a complete calculator: its results, Count() included, stay, and Compute() keeps them;
    /// nothing for an incomplete one. A released calculator takes no further texts or values (Reset starts over).
    void ReleaseValues();
    float Min();
    float Max();
    float Range();

    /// Statistic `index` as text ("unknown!" for an index outside 0..17).
    std::string StatText(int index);
    /// Lines "%-9s: %12s" (name, value) for statistics 0 to 10, or 0 to 17 with `all`.
    std::vector<std::string> StatsText(bool all);
    /// "A" + (width + 2), "F" + (width + 1) + "." + precision or "I" + (width + 1); sets `type`.
    std::string TypeCode();
    /// The printf format of the column's cells.
    std::string PrintFormat() const;
    /// The text that stands for a missing value in this column.
    std::string NullMask() const;
    /// One ASEG-GDF definition line for this column.
    std::string DfnLine(int columnNumber, std::string_view fieldName, std::string_view extra);
    FieldType ToFieldType() const;

    /// The text as a decimal number; when it is not one, `fallback`, or with `convertStrings` the sum of the
    /// character codes (as signed bytes) of its last `stringWidth` characters (0 for an empty text).
    static double StringToNumber(std::string_view text, double fallback, bool convertStrings,
                                 int stringWidth = kDefaultStringWidth);
    /// The "Stats.StringWidth" setting as a number: text that is not an integer counts as 5.
    static int StringWidthFromSetting(std::string_view setting);

private:
    /// What one text contributes: its number, the length of the trimmed text, the decimals it asks `precision`
    /// for, and its class.
    struct TextClass {
        float value = 0;
        std::int32_t length = 0;
        std::int32_t decimals = 1;
        enum Kind : std::uint8_t { kInteger, kDecimal, kOther } kind = kOther;
    };
    TextClass Classify(std::string_view text, bool mayReadAhead) const;

    void UpdateExtremes();

    bool released_ = false;
    std::int32_t releasedCount_ = 0;
};

}  // namespace vorlix
