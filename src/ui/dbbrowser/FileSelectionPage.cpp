// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/FileSelectionPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/db/Connection.h"

namespace vorlix::ui {

// Builds the mask once, on first call, from Connection::FileExtensions: each extension gets a "*"
// in front, for example ".abc" becomes "*.abc".
const QStringList& FileSelectionPage::FileMask()
{
    static const QStringList mask = [] {
        QStringList patterns;
        for (const std::string& extension : db::Connection::FileExtensions())
            patterns << QStringLiteral("*") + QString::fromStdString(extension);
        return patterns;
    }();
    return mask;
}

FileSelectionPage::FileSelectionPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // One entry per file-system root that QDir::drives reports, shown with native separators.
    for (const QFileInfo& drive : QDir::drives()) DriveComboBox1->addItem(QDir::toNativeSeparators(drive.path()));

    folders_ = new QFileSystemModel(this);
    // The tree lists folders and drives only, without "." and "..", since files appear in the list
    // below it.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path lets the model list every drive at its top level.
    folders_->setRootPath(QString());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(folders_);
    // Hides every column after the first, so the tree shows folder names only.
    for (int column = 1; column < folders_->columnCount(); ++column) DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();

    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DirectoryListBox1);
    splitter->addWidget(FileListBox1);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(splitter, 1);

    connect(DriveComboBox1, &QComboBox::activated, this, &FileSelectionPage::DriveChosen);
    // Moving the current folder in the tree fills the file list through FolderChosen; ShowFolder
    // blocks this signal and fills the list itself.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FileSelectionPage::FolderChosen);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &FileSelectionPage::FileDoubleClicked);
}

void FileSelectionPage::ShowFolder(const QString& folder)
{
    // Relative folders are resolved against the working directory, and a folder that does not
    // exist leaves the tree, the drive box and the list unchanged.
    const QString absolute = QDir(folder).absolutePath();
    if (!QDir(absolute).exists()) return;
    folder_ = absolute;
    {
        // Keep the tree's own selection signal from filling the list a second time.
        const QSignalBlocker blocker(DirectoryListBox1->selectionModel());
        const QModelIndex index = folders_->index(absolute);
        // The model may not yet have an index for the folder; then the tree stays where it is, but
        // the folder and the list still change.
        if (index.isValid()) {
            DirectoryListBox1->setCurrentIndex(index);
            DirectoryListBox1->scrollTo(index);
        }
    }
    // The loop does not stop at a match, so the last drive whose path starts the folder, ignoring
    // case, is selected; for example, "C:/data" matches "C:/".
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        if (absolute.startsWith(QDir::fromNativeSeparators(DriveComboBox1->itemText(i)), Qt::CaseInsensitive))
            DriveComboBox1->setCurrentIndex(i);
    }
    // Filled here explicitly, because the tree's selection signal was blocked above.
    FillFileList();
}

void FileSelectionPage::SelectFile(const QString& path)
{
    const QFileInfo file(path);
    // The file's folder must equal the shown folder exactly as a string; a file from any other
    // folder leaves the selection as it was.
    if (file.absolutePath() != folder_) return;
    // Matches the whole file name exactly; when the list does not show it, nothing changes.
    const QList<QListWidgetItem*> found = FileListBox1->findItems(file.fileName(), Qt::MatchExactly);
    if (!found.isEmpty()) FileListBox1->setCurrentItem(found.front());
}

QString FileSelectionPage::SelectedFile() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    // Gives "" when no item is current or no folder has been chosen yet.
    if (item == nullptr || folder_.isEmpty()) return {};
    return QDir(folder_).filePath(item->text());
}

void FileSelectionPage::FillFileList()
{
    // The list is cleared first, so it stays empty while no folder is set; otherwise it holds the
    // readable files that match the mask, sorted by name without regard to case.
    FileListBox1->clear();
    if (folder_.isEmpty()) return;
    const QDir dir(folder_);
    FileListBox1->addItems(dir.entryList(FileMask(), QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase));
}

void FileSelectionPage::DriveChosen(int index)
{
    // The drive entry is converted back to "/" separators before it reaches ShowFolder.
    ShowFolder(QDir::fromNativeSeparators(DriveComboBox1->itemText(index)));
}

void FileSelectionPage::FolderChosen()
{
    const QString path = folders_->filePath(DirectoryListBox1->currentIndex());
    // Ignores an empty path and the folder already shown, so re-selecting the same folder does not
    // refill the list; unlike ShowFolder, this path leaves the drive box unchanged.
    if (path.isEmpty() || path == folder_) return;
    folder_ = path;
    FillFileList();
}

}  // namespace vorlix::ui
