// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QListWidget;
class QTabWidget;

namespace vorlix::ui {

class FileSelectionPage;
class StringGridView;

/// The left panel of the database window (`PanelLeft`): above, the page control `PageControl2` with the pages
/// "Tables", "Stored Queries" and "File Selection"; below a splitter, the decoded blob grid `StringGridBlob`.
class DbLeftPanel : public QWidget {
    Q_OBJECT

public:
    /// The tag of the blob grid.
    static constexpr int kBlobGridTag = 3;

    explicit DbLeftPanel(QWidget* parent = nullptr);

    /// The name of the table selected in "Tables", or "" when none is.
    QString SelectedTable() const;

    QTabWidget* PageControl2 = nullptr;
    QListWidget* ListBoxTables = nullptr;
    QListWidget* ListBox5 = nullptr;  ///< the stored SQL templates
    FileSelectionPage* FileSelection = nullptr;
    StringGridView* StringGridBlob = nullptr;
};

}  // namespace vorlix::ui
