// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// IP receiver header files (".bi^"): sections made of a "[NAME]" line and a value on the next line or a table,
// describing one recording whose binary data lie beside them in a ".bin" file.

#include <string>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// The heading line of the decoded records (32 columns).
const std::string& IpHeaderHeading();

/// The heading line, then one record line per transmitter electrode and per receiver of the header file loaded
/// in `table`. A file without the ".bi^" extension gives the heading only; a missing section gives a record
/// line naming it ("NO_SCAN_CHANNELS_FOUND", ...). Receiver lines stop at the end of the file even when the
/// channel count promises more.
std::vector<std::string> DecodeIpHeader(const FileGrid& table);

/// Rewrites the header file in place with the fixed northing offset 6,700,000, line "555800" and dipole length
/// 200, after saving its lines unchanged as directory + base name + "_backup_bin_hat.bak". The table's cells are
/// not parsed again. Fails when the file cannot be written.
Status RewriteIpHeader(const FileGrid& table);

}  // namespace vorlix
