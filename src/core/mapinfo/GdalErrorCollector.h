// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

namespace vorlix {

/// Registers GDAL's drivers once for the process.
void EnsureGdalDrivers();

/// While alive, catches the errors and warnings GDAL reports on this thread instead of letting GDAL print
/// them, so that the caller can turn them into its own messages.
class GdalErrorCollector {
public:
    /// GDAL's MapInfo driver reports objects written outside the table's bounds (and clamped onto them) as
    /// warning 503.
    static constexpr int kObjectsOutsideBounds = 503;

    GdalErrorCollector();
    ~GdalErrorCollector();
    GdalErrorCollector(const GdalErrorCollector&) = delete;
    GdalErrorCollector& operator=(const GdalErrorCollector&) = delete;

    struct Report {
        bool failure;  ///< CE_Failure or CE_Fatal
        int number;    ///< GDAL's error number
        std::string message;
    };

    const std::vector<Report>& Reports() const { return reports_; }
    /// The first failure, or the first report with `number`; nullptr when there is none.
    const Report* FirstFailure() const;
    const Report* First(int number) const;
    /// The warnings' messages without repeats, in order.
    std::vector<std::string> Warnings() const;

    /// At most this many reports are kept; later ones are only counted.
    static constexpr std::size_t kMaxReports = 1000;
    std::size_t DroppedReports() const { return dropped_; }

private:
    friend struct GdalErrorSink;
    std::vector<Report> reports_;
    std::size_t dropped_ = 0;
};

}  // namespace vorlix
