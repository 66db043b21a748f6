// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::ui {

/// Text as core holds it (the bytes of the file) for display: UTF-8 when it is valid UTF-8, else Windows-1252.
QString ToQString(std::string_view bytes);

/// Texts from core for display, each as ToQString reads it.
QStringList ToQStringList(const std::vector<std::string>& texts);

/// Text the user typed, as bytes for core: UTF-8.
std::string FromQString(const QString& text);

/// A file name typed or chosen by the user as a path for core (its characters kept on every platform).
std::filesystem::path ToPath(const QString& fileName);

/// A path from core as a file name to show.
QString FromPath(const std::filesystem::path& path);

}  // namespace vorlix::ui
