// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace vorlix::ui {

/// The "File Selection" page of the database window: a drive box, a folder tree and a list of the database files
/// in the chosen folder, linked together. A double-click on a file asks for it to be opened.
class FileSelectionPage : public QWidget {
    Q_OBJECT

public:
    /// The database files the list shows.
    static const QStringList& FileMask();

    explicit FileSelectionPage(QWidget* parent = nullptr);

    /// Shows `folder` in the tree and its database files in the list.
    void ShowFolder(const QString& folder);
    QString Folder() const { return folder_; }
    /// Selects the file `path` in the list when the list shows its folder.
    void SelectFile(const QString& path);
    /// The full path of the file selected in the list, or "" when none is.
    QString SelectedFile() const;

    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;

signals:
    /// A file of the list was double-clicked.
    void FileDoubleClicked();

private:
    void FillFileList();
    void DriveChosen(int index);
    void FolderChosen();

    QFileSystemModel* folders_ = nullptr;
    QString folder_;
};

}  // namespace vorlix::ui
