// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/StatsProcessor.h"

#include "core/util/Numbers.h"

namespace vorlix {
namespace {
// This reject factor is handed to both side calculators.
constexpr float kRejectFactor = 12.0F;

bool Acceptable(float value, float nullValue)
{
    return value != nullValue && value != StatsCalculator::kNotANumber && value > -1e30F && value < 1e30F;
}
}  // namespace

StatsProcessor::StatsProcessor(float nullValue) : x(kRejectFactor), y(kRejectFactor)
{
    x.nullValue = nullValue;
    y.nullValue = nullValue;
}

// Both values are narrowed to float before the check, so a double too large for float becomes
// infinite and fails the bounds. Both sides are checked before either is added, which keeps x, y
// and sumXY in step. AddValue can skip its own null check because Acceptable has already made it.
bool StatsProcessor::AddPair(double xValue, double yValue)
{
    const auto fx = static_cast<float>(xValue);
    const auto fy = static_cast<float>(yValue);
    if (!Acceptable(fx, x.nullValue) || !Acceptable(fy, y.nullValue)) return false;
    x.AddValue(fx, false);
    y.AddValue(fy, false);
    sumXY += static_cast<double>(fx) * fy;
    ++pairs;
    return true;
}

bool StatsProcessor::AddTexts(std::string_view xText, std::string_view yText)
{
    // The fallback -99999 makes a text that is not a number fail Acceptable, so such a row adds no
    // pair.
    return AddPair(StatsCalculator::StringToNumber(TrimBlanks(xText), StatsCalculator::kNotANumber, false),
                   StatsCalculator::StringToNumber(TrimBlanks(yText), StatsCalculator::kNotANumber, false));
}

double StatsProcessor::Correlation()
{
    const double n = pairs;
    const double sdProduct = static_cast<double>(x.Sd()) * y.Sd();
    // With one pair, or with a constant column (sd 0), the result is 1 rather than a division by
    // zero.
    if (pairs < 2 || sdProduct == 0) return 1.0;
    const double mx = x.Mean();
    const double my = y.Mean();
    // Σ(x - mx)(y - my) from the sums, so the pairs need not be kept.
    const double covariance = (sumXY - my * x.Sum() - mx * y.Sum() + n * mx * my) / (n - 1);
    return covariance / sdProduct;
}

}  // namespace vorlix
