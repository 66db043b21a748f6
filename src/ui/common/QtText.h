// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vorlix::ui {

/// Text as core holds it (the bytes of the file) for display: UTF-8 when it is valid UTF-8, else Windows-1252.
QString ToQString(std::string_view bytes);

/// Text the user typed, as bytes for core: UTF-8.
std::string FromQString(const QString& text);

}  // namespace vorlix::ui
