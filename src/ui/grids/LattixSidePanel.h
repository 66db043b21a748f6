// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vorlix::ui {

/// The right panel of the grid window: the display check boxes, the file mask, the colour-table box, the histogram
/// file, and the "Files" and "Options" pages. It owns the file list (the grid files of one folder that match the
/// mask) and tells the window when the selection or a display setting changed.
class LattixSidePanel : public QWidget {
    Q_OBJECT

public:
    /// The items of the mask box, first the default.
    static const QStringList kFilterItems;

    explicit LattixSidePanel(QWidget* parent = nullptr);

    // ---- the file list ----
    /// Lists the files of `folder` matching the mask (";"-separated patterns, case ignored), keeping the selection
    /// where the same names are still listed.
    void ShowFolder(const QString& folder);
    QString Folder() const { return folder_; }
    void SetMask(const QString& mask);
    QString Mask() const { return mask_; }
    QStringList FileNames() const;
    /// The selected files as full paths, in list order.
    QStringList SelectedPaths() const;
    void SelectOnly(const QString& fileName);
    void SelectNames(const QStringList& names);
    void SelectAll();
    /// Lists `name` (when it is not listed yet) and adds it to the selection.
    void AddName(const QString& name);
    /// Moves a single selection one entry back or on, wrapping at both ends.
    void Step(int direction);

    /// The colour file chosen in the colour-table box; empty for the built-in table.
    QString ColourFile() const;
    /// Fills the colour-table box with the ".lut" files of `folder`.
    void FillColourTables(const QString& folder);

    QCheckBox* CheckBoxHistogram = nullptr;
    QCheckBox* CheckBoxInvert = nullptr;
    QCheckBox* CheckBoxGrey = nullptr;
    QCheckBox* CheckBoxUseSetLimits = nullptr;
    QCheckBox* CheckBoxOneColumn = nullptr;
    QCheckBox* CheckBoxOneRow = nullptr;
    QPushButton* ButtonCwdToClipboard = nullptr;
    QComboBox* ComboBoxFilter = nullptr;
    QComboBox* ComboBoxLUT = nullptr;
    QLineEdit* EditHistogramName = nullptr;
    QPushButton* ButtonHistogramFile = nullptr;
    QPushButton* ButtonToggleCon = nullptr;
    QPushButton* ButtonToggleIpd = nullptr;
    QTabWidget* PageControl = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QWidget* OptionsPage = nullptr;
    QCheckBox* CheckBoxStartupOneColumn = nullptr;
    QCheckBox* CheckBoxStartupShowAll = nullptr;
    QCheckBox* CheckBoxSavePosition = nullptr;
    QCheckBox* CheckBoxIpAutoLoad = nullptr;
    QLineEdit* EditTrimMargin = nullptr;
    QPushButton* ButtonSaveOptionsClose = nullptr;
    QPushButton* ButtonSaveOptions = nullptr;

signals:
    void SelectionChanged();
    /// A check box, the colour table or the histogram file changed: every shown grid is drawn again.
    void SettingsChanged();
    /// A double-click in the file list: the histograms are equalised again.
    void RecomputeRequested();
    void HistogramFileBrowse();
    void FileHovered(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptionsPage();

    QString folder_;
    QString mask_ = QStringLiteral("*.grd");
};

}  // namespace vorlix::ui
