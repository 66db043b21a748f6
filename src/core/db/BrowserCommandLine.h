// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix::db {

/// What the database window does with a file it is given, by the file's extension (compared without regard to
/// case): a database (".mdb", ".accdb" and the SQLite extensions) is opened, SQL text goes into the SQL editor, a
/// ".csv" table into the lookup grid; anything else is ignored.
enum class BrowserFileKind { Database, Sql, Csv, Other };

/// The database window's command line: the parameters that are switches ("/fixdtm", "/close") and the path made
/// from all the others.
class BrowserCommandLine {
public:
    /// What the window does with the path once it is shown.
    enum class Action {
        OpenStartupFolder,  ///< no parameters at all: the file page shows the folder remembered from last time
        Nothing,            ///< switches only, or a path that is neither a database nor SQL text
        OpenDatabase,
        LoadSql,
    };

    /// Reads the parameters (the program name not included) in order. A switch is a parameter that starts with
    /// "/" and holds no other separator ("/fixdtm", "/CLOSE") unless it names an existing file or folder; it is
    /// lower-cased and added, followed by one blank, to the switch text. Every other parameter is added, followed
    /// by one blank, to the path, so a path that the shell split at its blanks comes back whole; the path is then
    /// trimmed of blanks at both ends.
    static BrowserCommandLine Parse(const std::vector<std::string>& parameters);

    static BrowserFileKind FileKindOf(const std::filesystem::path& path);

    Action action() const { return action_; }
    const std::string& path() const { return path_; }
    const std::string& switchText() const { return switches_; }
    bool HasSwitches() const { return hasSwitches_; }
    /// "/fixdtm" was given: the fix-DTM update runs without its confirmation messages.
    bool RunsFixDtm() const;
    /// "/close" was given: the window closes once the command line has been handled.
    bool Closes() const;

private:
    Action action_ = Action::OpenStartupFolder;
    std::string path_;
    std::string switches_;
    bool hasSwitches_ = false;
};

}  // namespace vorlix::db
