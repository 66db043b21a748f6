// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>

#include "core/formats/TableFormats.h"
#include "core/table/FileGrid.h"

namespace vorlix::test {

/// A table opened from a file in the format the program would choose for it, keeping how the opening went.
class OpenedTable : public FileGrid {
public:
    explicit OpenedTable(const std::string& fileName) : status_(OpenTableFile(*this, fileName)) {}
    const Status& OpenStatus() const { return status_; }

private:
    Status status_;
};

}  // namespace vorlix::test
