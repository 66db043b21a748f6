// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/GdalErrorCollector.h"

#include <gdal.h>

#include <algorithm>
#include <mutex>

namespace vorlix {

// Has friend access to the collector's reports. Its Handle matches the handler signature
// CPLPushErrorHandlerEx takes.
struct GdalErrorSink {
    static void CPL_STDCALL Handle(CPLErr level, CPLErrorNum number, const char* message)
    {
        // The collector is the user data that its constructor pushed with this handler.
        auto* collector = static_cast<GdalErrorCollector*>(CPLGetErrorHandlerUserData());
        // None and debug messages are never kept.
        if (collector == nullptr || level == CE_None || level == CE_Debug) return;
        // Once kMaxReports are kept, further reports only raise the dropped count.
        if (collector->reports_.size() >= GdalErrorCollector::kMaxReports) {
            ++collector->dropped_;
            return;
        }
        // Failure and fatal levels set the failure flag; a null message is stored as empty text.
        collector->reports_.push_back(
            {level == CE_Failure || level == CE_Fatal, static_cast<int>(number), message != nullptr ? message : ""});
    }
};

void EnsureGdalDrivers()
{
    static std::once_flag once;
    // call_once makes registration happen once even when several threads arrive together.
    std::call_once(once, [] { GDALAllRegister(); });
}

GdalErrorCollector::GdalErrorCollector()
{
    // CPL keeps a stack of handlers per thread. The destructor pops this one, so collectors on one
    // thread must end in reverse order of creation.
    CPLPushErrorHandlerEx(GdalErrorSink::Handle, this);
}

GdalErrorCollector::~GdalErrorCollector()
{
    CPLPopErrorHandler();
}

const GdalErrorCollector::Report* GdalErrorCollector::FirstFailure() const
{
    // The pointer points into reports_, which a later report appended while the collector lives
    // may reallocate.
    const auto it = std::find_if(reports_.begin(), reports_.end(), [](const Report& r) { return r.failure; });
    return it == reports_.end() ? nullptr : &*it;
}

const GdalErrorCollector::Report* GdalErrorCollector::First(int number) const
{
    const auto it = std::find_if(reports_.begin(), reports_.end(), [&](const Report& r) { return r.number == number; });
    return it == reports_.end() ? nullptr : &*it;
}

std::vector<std::string> GdalErrorCollector::Warnings() const
{
    std::vector<std::string> messages;
    // A linear search keeps the first-seen order; the cap on kept reports bounds its cost.
    for (const Report& r : reports_)
        if (!r.failure && std::find(messages.begin(), messages.end(), r.message) == messages.end())
            messages.push_back(r.message);
    return messages;
}

}  // namespace vorlix
