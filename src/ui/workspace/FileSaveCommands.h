// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace vorlix {
class FileGrid;
class StringGrid;
}  // namespace vorlix

namespace vorlix::ui {

class CsvDataPage;
class Dialogs;
class OptionsPage;
class WorkspaceTask;

/// "Save to File..." (the table as comma text) and "Save to File Fixed Width..." (the source file's lines with
/// the table's rows put back padded to the Options page's field width). Both write in the background, never over
/// the file the table was read from (that is what "Save (overwrite current file)" is for), and end with the
/// self-closing "Save Complete" box.
class FileSaveCommands : public QObject {
    Q_OBJECT

public:
    struct Parts {
        const FileGrid& table;
        CsvDataPage& data;
        OptionsPage& options;
        Dialogs& dialogs;
        WorkspaceTask& task;
    };

    /// `sharedGrid` gives the table's rows as a grid sharing their text.
    FileSaveCommands(Parts parts, std::function<StringGrid()> sharedGrid, QObject* parent = nullptr);

    void SaveToFile();
    void SaveFixedWidth();

private:
    /// Asks for the target; nothing when cancelled or when the target is the table's own file (said so).
    QString ChooseTarget(const QString& title);
    void Finished(const QString& target, const QString& error);

    Parts parts_;
    std::function<StringGrid()> sharedGrid_;
};

}  // namespace vorlix::ui
