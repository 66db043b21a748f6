// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/StatsCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/table/CellNumber.h"
#include "core/util/Numbers.h"

namespace vorlix {

// StatsText prints these names by index, so their order has to follow the stat indices StatText
// switches on. The short list stops at kNulls.
const std::array<const char*, StatsCalculator::kStatCount> StatsCalculator::kStatNames = {
    "sum",   "sd",    "cv",    "mean",  "median",    "min",    "max",  "range",   "outliers",
    "count", "nulls", "total", "width", "precision", "floats", "ints", "strings", "type"};

namespace {

// InRange refuses magnitudes of 1e30 or more, and NaN as well, since both comparisons fail for it.
constexpr float kLimit = 1e30F;
// This caps Compute's rejection loop in case the mean never settles.
constexpr int kMaxRejectionPasses = 1000;

bool InRange(float v)
{
    return v > -kLimit && v < kLimit;
}

// The digits of -99999 written with 0 to 8 decimals.
constexpr std::array<std::uint64_t, 9> kMinus99999Digits = {99999ULL,       999990ULL,       9999900ULL,
                                                            99999000ULL,    999990000ULL,    9999900000ULL,
                                                            99999000000ULL, 999990000000ULL, 9999900000000ULL};

// The sum of the character codes (as signed bytes) of the last `characters` characters of a text.
int CharacterCodeSum(std::string_view text, int characters)
{
    // `n` is clamped to the text's length, and a count of zero or less sums nothing. Bytes of 128
    // and above add negative amounts, since each char is read as signed. Example: "ab" with 1
    // character gives 98.
    const std::size_t n = characters > 0 ? std::min(text.size(), static_cast<std::size_t>(characters)) : 0;
    int total = 0;
    for (const char c : text.substr(text.size() - n)) total += static_cast<signed char>(c);
    return total;
}

// A text of sign and digits that is a 32-bit integer.
bool FitsInt32(const CellNumberShape& shape)
{
    // When the digits are held as an integer, the magnitude is compared with 2^31 for negatives
    // and 2^31-1 otherwise. So "-2147483648" fits and "2147483648" does not.
    if (shape.parts) return shape.digits <= (shape.negative ? 2147483648ULL : 2147483647ULL);
    return shape.value >= -2147483648.0 && shape.value <= 2147483647.0;
}

template <class... Args>
std::string Format(const char* format, Args... args)
{
    // snprintf returns the full length it needed. When that does not fit in 512 bytes, the text is
    // formatted again into a string sized n+1, and the terminating NUL is then cut off. A negative
    // return gives "".
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, args...);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// A printf format built by this class holds exactly one conversion: "%<digits>d", "%<digits>.<digits>f" or
// " %-<digits>s". These print a value with it, the integer one in 64 bits so that sums of large integer columns
// do not overflow.
std::string PrintInteger(const std::string& format, double value)
{
    // Clamping to ±9.2e18 keeps the value inside long long's range before the cast. Inserting "ll"
    // before the final conversion letter turns "%7d" into "%7lld".
    const double clamped = std::clamp(std::trunc(value), -9.2e18, 9.2e18);
    std::string wide = format;
    wide.insert(wide.size() - 1, "ll");
    return Format(wide.c_str(), static_cast<long long>(clamped));
}

std::string PrintFloat(const std::string& format, double value)
{
    return Format(format.c_str(), value);
}

// A float's bits turned into a key that orders like the float.
std::uint32_t OrderKey(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative floats have every bit flipped, which reverses their order, so -1.0 gets a smaller
    // key than -0.5. Non-negative floats get the sign bit set, which places them above every
    // negative.
    return (bits & 0x80000000U) ? ~bits : (bits | 0x80000000U);
}

float FromOrderKey(std::uint32_t key)
{
    // This undoes OrderKey: a key with the top bit set came from a non-negative float.
    const std::uint32_t bits = (key & 0x80000000U) ? (key & 0x7FFFFFFFU) : ~key;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The middle value (the mean of the two middle values of an even count) in linear time. Large lists use radix
// selection: eleven bits of an order-preserving key at a time, the candidates are counted by digit and only those
// of the digits that hold the two middle ranks are kept, until few enough are left to select among directly.
float MiddleValue(std::vector<float>& values)
{
    const std::size_t n = values.size();
    if (n == 0) return 0;
    // nth_element leaves the upper middle at n/2 with nothing larger before it, so the lower
    // middle is the largest value in front of it. Example: {4,1,3,2} gives 3 and 2, so the result
    // is 2.5. The values are reordered in place.
    if (n < 4096) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
        std::nth_element(values.begin(), middle, values.end());
        if (n % 2 == 1) return *middle;
        return (*std::max_element(values.begin(), middle) + *middle) / 2;
    }
    // Example: n=5 gives ranks 2 and 2, and n=6 gives ranks 2 and 3.
    std::size_t low = (n - 1) / 2;  // the two middle ranks (equal for an odd count)
    std::size_t high = n / 2;
    std::vector<std::uint32_t> candidates;
    bool first = true;
    // The three passes take key bits 21–31 (11 bits), 10–20 (11 bits) and 0–9 (10 bits), so
    // together they cover all 32 bits, most significant first.
    for (const int shift : {21, 10, 0}) {
        const std::uint32_t digits = shift == 0 ? 1024U : 2048U;
        const auto digitOf = [&](std::uint32_t key) { return (key >> shift) & (digits - 1); };
        std::vector<std::size_t> counts(digits, 0);
        if (first) {
            for (const float v : values) ++counts[digitOf(OrderKey(v))];
        } else {
            for (const std::uint32_t key : candidates) ++counts[digitOf(key)];
        }
        std::uint32_t lowDigit = 0;
        std::size_t below = 0;
        while (below + counts[lowDigit] <= low) below += counts[lowDigit++];
        std::uint32_t highDigit = lowDigit;
        std::size_t upTo = below + counts[lowDigit];
        while (upTo <= high) upTo += counts[++highDigit];
        std::vector<std::uint32_t> kept;
        kept.reserve(upTo - below);
        const auto keep = [&](std::uint32_t key) {
            const std::uint32_t digit = digitOf(key);
            if (digit >= lowDigit && digit <= highDigit) kept.push_back(key);
        };
        if (first) {
            for (const float v : values) keep(OrderKey(v));
        } else {
            for (const std::uint32_t key : candidates) keep(key);
        }
        candidates.swap(kept);
        // Every dropped smaller-bucket key ranks below all kept keys, so both target ranks shift
        // down by `below`.
        low -= below;
        high -= below;
        first = false;
        if (candidates.size() <= 64) break;
    }
    const auto at = [&](std::size_t rank) { return candidates.begin() + static_cast<std::ptrdiff_t>(rank); };
    // Keys order like their floats, so selecting on keys selects the values. The high rank is the
    // smallest key after rank `low`.
    std::nth_element(candidates.begin(), at(low), candidates.end());
    const float lower = FromOrderKey(*at(low));
    if (high == low) return lower;
    return (lower + FromOrderKey(*std::min_element(at(low + 1), candidates.end()))) / 2;
}

}  // namespace

StatsCalculator::StatsCalculator(float factor, int characters) : rejectFactor(factor), stringWidth(characters) {}

// Parsable numbers win. Any other text gives `fallback`, unless `convertStrings` asks for the
// character code sum of its last `characters` characters.
double StatsCalculator::StringToNumber(std::string_view text, double fallback, bool convertStrings, int characters)
{
    if (const auto number = ParseCellNumber(text)) return *number;
    if (!convertStrings) return fallback;
    return CharacterCodeSum(text, characters);
}

int StatsCalculator::StringWidthFromSetting(std::string_view setting)
{
    // A setting that is not a decimal integer falls back to kDefaultStringWidth.
    return ParseDecimalInteger(setting).value_or(kDefaultStringWidth);
}

StatsCalculator::TextClass StatsCalculator::Classify(std::string_view text, bool mayReadAhead) const
{
    std::string_view t = text;
    // Trimming happens only when an end byte is a space or control byte (≤ 32), so most cells skip
    // TrimBlanks.
    if (!t.empty() && (static_cast<unsigned char>(t.front()) <= 32 || static_cast<unsigned char>(t.back()) <= 32))
        t = TrimBlanks(t);
    // One read of the trimmed text gives the number and everything the classification asks about it.
    const CellNumberShape shape = mayReadAhead ? ReadCellNumberReadingAhead(t) : ReadCellNumber(t);
    TextClass c;
    c.length = static_cast<std::int32_t>(t.size());
    if (!shape.isNumber) {
        // The number reader trims the same blanks, so the untrimmed text is no number either.
        c.value = static_cast<float>(CharacterCodeSum(text, stringWidth));
        return c;
    }
    c.value = shape.FloatValue();
    // -99999 is never classed as decimal or integer, in any spelling, so it keeps the default
    // kind.
    const bool isMinus99999 = shape.Equals(-99999);
    if (shape.point != std::string_view::npos && !isMinus99999) {
        c.kind = TextClass::kDecimal;
        // The decimals are the characters after the point, at least 1: "3.250" gives 3 and "7."
        // gives 1. With an exponent, `decimals` is left at its default.
        if (!shape.exponent)
            c.decimals = std::max<std::int32_t>(1, static_cast<std::int32_t>(t.size() - (shape.point + 1)));
    } else if (shape.digitsOnly && !isMinus99999 && FitsInt32(shape)) {
        c.kind = TextClass::kInteger;  // a decimal integer (32 bits) other than -99999
    }
    return c;
}

void StatsCalculator::AddTexts(std::span<const std::string_view> texts, bool mayReadAhead)
{
    // The counters stay in locals over the run, and accepted numbers gather in a small buffer (written for every
    // text, kept by moving on) that is appended to `values` in one piece. The commonest cell, a short plain
    // decimal, is read inline: with at most eight whole digits it is always a 32-bit integer when it has no
    // point, and its decimals are the digits after the point.
    constexpr std::size_t kChunk = 256;
    std::array<float, kChunk> kept;
    std::int32_t longest = width;
    std::int32_t decimals = precision;
    // These are indexed by TextClass kind and written back to ints, floats and strings after the
    // loop.
    std::array<std::int32_t, 3> counts = {ints, floats, strings};
    std::int32_t refused = nulls;
    const float nullNumber = nullValue;
    const std::size_t valuesBefore = values.size();
    for (std::size_t from = 0; from < texts.size(); from += kChunk) {
        const std::size_t to = std::min(texts.size(), from + kChunk);
        std::size_t keptCount = 0;
        for (std::size_t i = from; i < to; ++i) {
            TextClass c;
            ShortDecimal number;
            if (mayReadAhead && ReadShortDecimal(texts[i], number)) [[likely]] {
                // The digits are compared with the table entry for the same decimal count, so
                // "-99999.00" (digits 9999900, 2 decimals) is caught like "-99999".
                const bool isMinus99999 =
                    number.negative && number.digits == kMinus99999Digits[static_cast<std::size_t>(number.decimals)];
                c.value = DecimalToFloat(number.negative, number.digits, number.decimals);
                c.length = static_cast<std::int32_t>(texts[i].size());
                c.kind = number.point ? TextClass::kDecimal : TextClass::kInteger;
                // Integers also count at least 1 decimal, so "42" gives 1.
                c.decimals = std::max(number.decimals, 1);
                if (isMinus99999) [[unlikely]] {
                    c.kind = TextClass::kOther;
                    c.decimals = 1;
                }
            } else {
                c = Classify(texts[i], mayReadAhead);
            }
            longest = std::max(longest, c.length);
            ++counts[c.kind];
            if (c.kind == TextClass::kOther) [[unlikely]] {
                ++refused;
                // An empty text is still counted in strings and nulls, but adds no value.
                if (c.length == 0) continue;  // an empty text is a null and nothing more
            }
            // Every text that gets here leaves `precision` at least 1.
            decimals = std::max(decimals, c.decimals);
            const bool accepted = c.value != nullNumber && c.value != kNotANumber && InRange(c.value);
            // The value is always written, but `keptCount` advances only when it is accepted. A
            // refused value is therefore overwritten by the next text.
            kept[keptCount] = c.value;
            keptCount += accepted;
            refused += !accepted;
        }
        values.insert(values.end(), kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keptCount));
    }
    width = longest;
    precision = decimals;
    ints = counts[TextClass::kInteger];
    floats = counts[TextClass::kDecimal];
    strings = counts[TextClass::kOther];
    nulls = refused;
    // Cached results go stale only when values were added. Counter changes alone keep `complete`.
    if (values.size() != valuesBefore) complete = false;
}

// Merges a calculator that read later texts. Values stay in text order, and the results are
// recomputed on the next query.
void StatsCalculator::Append(const StatsCalculator& later)
{
    values.insert(values.end(), later.values.begin(), later.values.end());
    if (!later.values.empty()) complete = false;
    width = std::max(width, later.width);
    precision = std::max(precision, later.precision);
    floats += later.floats;
    ints += later.ints;
    strings += later.strings;
    nulls += later.nulls;
}

bool StatsCalculator::AddValue(float value, bool checkNull)
{
    complete = false;
    // With `checkNull` false, the null and not-a-number tests are skipped, but the range test
    // still applies.
    const bool accepted = (!checkNull || (value != nullValue && value != kNotANumber)) && InRange(value);
    if (accepted) {
        values.push_back(value);
    } else {
        ++nulls;
    }
    return accepted;
}

void StatsCalculator::Reset()
{
    // The counters (width, precision, kind counts, nulls) are left as they are. Only the values
    // and the release state start over.
    values.clear();
    complete = false;
    released_ = false;
}

void StatsCalculator::UpdateExtremes()
{
    // With no values, min stays 1e32 and max stays -1e32. StatText leaves min, max and range blank
    // in that case.
    min = 1e32F;
    max = -1e32F;
    for (const float v : values) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
}

void StatsCalculator::Compute()
{
    if (released_) return;  // the results were computed before the values were let go
    min = 1e32F;
    max = -1e32F;
    sum = 0;
    sumSquares = 0;
    for (const float v : values) {
        if (v < min) min = v;
        if (v > max) max = v;
        sum += v;
        sumSquares += static_cast<double>(v) * v;
    }
    const auto n = static_cast<double>(values.size());
    double m = sum;
    double s = 0;
    if (values.size() >= 2) {
        m = sum / n;
        // This is the one-pass sample variance. For {1,2,3}: (14 - 36/3) / 2 = 1, so s = 1.
        const double bracket = (sumSquares - sum * sum / n) / (n - 1);
        // A bracket below zero is rounding on values that are (nearly) all equal: no spread.
        if (std::fabs(min - max) > 0.0001F && bracket > 0) s = std::sqrt(bracket);
    }
    outliers = 0;
    double previous = 0;
    const double k = rejectFactor;
    // Without rejection a pass keeps every value and gives back the same mean and spread: skip it.
    const int passes = k == -1 ? 0 : kMaxRejectionPasses;
    // Each pass recomputes the bounds from the previous pass's mean and spread, then filters all
    // values again. The loop ends when the spread is 0, when the mean stops changing (including
    // when every value is rejected, since m is then kept), or at the pass cap.
    for (int pass = 0; s != 0 && m != previous && pass < passes; ++pass) {
        previous = m;
        const double lo = m - s * k;
        const double hi = m + s * k;
        double kept = 0;
        double keptSum = 0;
        double keptSquares = 0;
        std::int32_t rejected = 0;
        for (const float v : values) {
            if (k != -1 && (v < lo || v > hi)) {
                ++rejected;
                continue;
            }
            kept += 1;
            keptSum += v;
            keptSquares += static_cast<double>(v) * v;
        }
        // `outliers` holds the count from the last pass only.
        outliers = rejected;
        if (kept > 0) m = keptSum / kept;
        const double bracket = kept > 1 ? (keptSquares - keptSum * keptSum / kept) / (kept - 1) : 0;
        s = bracket > 0 ? std::sqrt(bracket) : 0;
    }
    mean = static_cast<float>(m);
    sd = static_cast<float>(s);
    // The coefficient of variation, in percent, is computed only for a positive mean.
    cv = mean > 0 ? sd / mean * 100 : 0;
    // MiddleValue reorders `values` in place, so their order is not kept after Compute.
    median = MiddleValue(values);
    // This is called for its side effect of setting `type`, which StatText and PrintFormat read.
    // The returned code is dropped.
    TypeCode();
    complete = true;
}

double StatsCalculator::Sum()
{
    if (!complete) Compute();
    return sum;
}

float StatsCalculator::Sd()
{
    if (!complete) Compute();
    return sd;
}

float StatsCalculator::Mean()
{
    if (!complete) Compute();
    return mean;
}

float StatsCalculator::Cv()
{
    if (!complete) Compute();
    return cv;
}

void StatsCalculator::ReleaseValues()
{
    // Values can be dropped only after Compute. The swap frees the vector's storage, where clear
    // would keep it. Afterwards Compute returns early, so the cached results stay.
    if (!complete || released_) return;
    releasedCount_ = static_cast<std::int32_t>(values.size());
    released_ = true;
    std::vector<float>().swap(values);
}

float StatsCalculator::Median()
{
    if (!complete) Compute();
    return median;
}

float StatsCalculator::Min()
{
    // Before Compute, only min and max are refreshed. The full statistics are not computed here.
    if (!complete) UpdateExtremes();
    return min;
}

float StatsCalculator::Max()
{
    if (!complete) UpdateExtremes();
    return max;
}

float StatsCalculator::Range()
{
    return Max() - Min();
}

std::string StatsCalculator::StatText(int index)
{
    if (index < 0 || index >= kStatCount) return "unknown!";
    if (!complete) Compute();
    // Min, max and range are blank without values, because they would otherwise show the starting
    // values of ±1e32.
    const bool hasValues = Count() > 0;
    const auto valueText = [&](double value) {
        switch (type) {
            case 0:
                return PrintInteger(PrintFormat(), value);
            case 1:
                return PrintFloat(PrintFormat(), value);
            default:
                return Format("%.3f", value);
        }
    };
    switch (index) {
        case kSum:
            return valueText(sum);
        case kMedian:
            return valueText(Median());
        case kMin:
            return hasValues ? valueText(min) : "";
        case kMax:
            return hasValues ? valueText(max) : "";
        case kRange:
            return hasValues ? valueText(static_cast<double>(max) - min) : "";
        case kSd:
        case kCv:
        case kMean: {
            const double value = index == kSd ? sd : index == kCv ? cv : mean;
            // Spread, coefficient and mean use the column's float format only for float columns.
            // Other columns show three decimals, since these are seldom whole.
            return type == 1 ? PrintFloat(PrintFormat(), value) : Format("%.3f", value);
        }
        case kOutliers:
            return Format("%d", outliers);
        case kCount:
            return Format("%d", Count());
        case kNulls:
            return Format("%d", nulls);
        case kTotal:
            return Format("%d", nulls + Count());
        case kWidth:
            return Format("%d", width);
        case kPrecision:
            return Format("%d", precision);
        case kFloats:
            return Format("%d", floats);
        case kInts:
            return Format("%d", ints);
        case kStrings:
            return Format("%d", strings);
        default:
            // The remaining in-range index is the last one, "type".
            return type == 0 ? "INTEGER" : type == 1 ? "FLOAT" : "STRING";
    }
}

std::vector<std::string> StatsCalculator::StatsText(bool all)
{
    std::vector<std::string> lines;
    const int last = all ? kStatCount - 1 : kNulls;
    for (int i = 0; i <= last; ++i) {
        const std::string value = StatText(i);
        // Each name is padded to 9 characters on the left, and the value is right-aligned in 12.
        lines.push_back(Format("%-9s: %12s", kStatNames[static_cast<std::size_t>(i)], value.c_str()));
    }
    return lines;
}

std::string StatsCalculator::TypeCode()
{
    // A single string beats any number, and a float beats integers. Example: floats with width 5
    // and precision 2 give "F6.2". With no counts, `type` is left unchanged and "" is returned.
    if (strings > 0) {
        type = 2;
        return "A" + std::to_string(width + 2);
    }
    if (floats > 0) {
        type = 1;
        return "F" + std::to_string(width + 1) + "." + std::to_string(precision);
    }
    if (ints > 0) {
        type = 0;
        return "I" + std::to_string(width + 1);
    }
    return "";
}

std::string StatsCalculator::PrintFormat() const
{
    switch (type) {
        case 0:
            return "%" + std::to_string(width + 1) + "d";
        case 1:
            // Example: type 1, width 6, precision 2 gives "%7.2f".
            return "%" + std::to_string(width + 1) + "." + std::to_string(precision) + "f";
        default:
            return " %-" + std::to_string(width + 1) + "s";
    }
}

std::string StatsCalculator::NullMask() const
{
    switch (type) {
        case 0:
            return "-" + std::string(static_cast<std::size_t>(std::max(width, 0)), '9');
        case 1:
            // Example: width 5, precision 2 gives "-99.99". An integer of width 4 gives "-9999".
            return "-" + std::string(static_cast<std::size_t>(std::max(width - precision - 1, 0)), '9') + "." +
                   std::string(static_cast<std::size_t>(std::max(precision, 0)), '9');
        default:
            return "";
    }
}

std::string StatsCalculator::DfnLine(int columnNumber, std::string_view fieldName, std::string_view extra)
{
    static constexpr std::string_view kReplaced = "//:*?<>|.!@#$%^&*()-+";
    std::string cleaned(fieldName);
    // Every character listed in kReplaced becomes '_', so "a.b" is written as "a_b".
    for (char& c : cleaned) {
        if (kReplaced.find(c) != std::string_view::npos) c = '_';
    }
    // Example: column 3, name "a.b" and floats of width 5 and precision 2 give "DEFN 3
    // ST=RECD,RT=;a_b:F6.2:-99.99,NAME=a_b".
    std::string line = "DEFN " + std::to_string(columnNumber) + " ST=RECD,RT=;" + cleaned + ":" + TypeCode();
    const std::string mask = NullMask();
    if (!mask.empty()) line += ":" + mask;
    if (!extra.empty()) {
        line += ",";
        line += extra;
    }
    line += ",NAME=" + cleaned;
    return line;
}

FieldType StatsCalculator::ToFieldType() const
{
    FieldType field;
    // The same precedence as TypeCode applies, and 0 means no text has been counted.
    field.type = strings > 0  ? FieldType::kCharacter
                 : floats > 0 ? FieldType::kDecimal
                 : ints > 0   ? FieldType::kInteger
                              : 0;
    field.width = width;
    field.precision = precision;
    field.name = FieldType::CleanName(name);
    return field;
}

}  // namespace vorlix
