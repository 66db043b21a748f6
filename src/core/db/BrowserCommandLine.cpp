// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/BrowserCommandLine.h"

#include "core/db/Connection.h"
#include "core/db/NameCase.h"

namespace vorlix::db {
namespace {

// A switch starts with "/" and holds no further separator. A parameter that names an existing file or folder is a
// path even when it looks like a switch ("/data" at the root of a Unix file system).
bool IsSwitch(const std::string& parameter)
{
    if (parameter.size() < 2 || parameter.front() != '/') return false;
    if (parameter.find_first_of("/\\", 1) != std::string::npos) return false;
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::path(parameter), ec);
}

std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

BrowserFileKind BrowserCommandLine::FileKindOf(const std::filesystem::path& path)
{
    if (Connection::KindFor(path)) return BrowserFileKind::Database;
    const std::string extension = LowerAscii(TrimBlanks(path.extension().string()));
    if (extension == ".sql") return BrowserFileKind::Sql;
    if (extension == ".csv") return BrowserFileKind::Csv;
    return BrowserFileKind::Other;
}

BrowserCommandLine BrowserCommandLine::Parse(const std::vector<std::string>& parameters)
{
    BrowserCommandLine line;
    std::string path;
    for (const std::string& parameter : parameters) {
        if (IsSwitch(parameter)) {
            line.switches_ += LowerAscii(parameter) + " ";
            line.hasSwitches_ = true;
        } else {
            path += parameter + " ";
        }
    }
    line.path_ = TrimBlanks(path);
    if (line.path_.empty()) {
        line.action_ = parameters.empty() ? Action::OpenStartupFolder : Action::Nothing;
        return line;
    }
    switch (FileKindOf(line.path_)) {
        case BrowserFileKind::Database:
            line.action_ = Action::OpenDatabase;
            break;
        case BrowserFileKind::Sql:
            line.action_ = Action::LoadSql;
            break;
        default:
            line.action_ = Action::Nothing;
            break;
    }
    return line;
}

bool BrowserCommandLine::RunsFixDtm() const
{
    return switches_.find("fixdtm") != std::string::npos;
}

bool BrowserCommandLine::Closes() const
{
    return switches_.find("close") != std::string::npos;
}

}  // namespace vorlix::db
