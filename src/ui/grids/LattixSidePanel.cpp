// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/LattixSidePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/grids/GridViewLayout.h"
#include "ui/common/OptionPanel.h"

namespace vorlix::ui {

// Each item is one mask of ";"-separated patterns. ShowFolder drops empty parts, so "*inv.grd;"
// lists the same files as "*inv.grd" alone. "*_CLIP.grd;*C.grd" becomes the two patterns
// "*_CLIP.grd" and "*C.grd".
const QStringList LattixSidePanel::kFilterItems = {
    QStringLiteral("*.grd"),
    QStringLiteral("*inv.grd;"),
    QStringLiteral("*inv.grd;*C.grd"),
    QStringLiteral("*inv.grd;*err.grd"),
    QStringLiteral("*inv.grd;*err.grd;*_CLIP.grd;*C.grd"),
    QStringLiteral("*inv.grd;*_CLIP.grd;*C.grd"),
    QStringLiteral("*_CLIP.grd;*C.grd"),
};

namespace {

// The new box takes `parent` as its Qt parent, so the parent owns and deletes it.
QCheckBox* NamedCheckBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// The widgets get their starting values before any connect call. Because of that, checking
// Histogram Equalised (267) and setting the mask text (280) emit nothing to the window. The
// Options page has to be built before its tab is added (305–306).
LattixSidePanel::LattixSidePanel(QWidget* parent) : QWidget(parent)
{
    CheckBoxHistogram = NamedCheckBox(QStringLiteral("Histogram Equalised"), QStringLiteral("CheckBoxHistogram"), this);
    CheckBoxHistogram->setChecked(true);
    CheckBoxInvert = NamedCheckBox(QStringLiteral("Invert Colour"), QStringLiteral("CheckBoxInvert"), this);
    CheckBoxGrey = NamedCheckBox(QStringLiteral("Grey Scale"), QStringLiteral("CheckBoxGrey"), this);
    CheckBoxUseSetLimits = NamedCheckBox(QStringLiteral("Set Limits"), QStringLiteral("CheckBoxUseSetLimits"), this);
    CheckBoxOneColumn = NamedCheckBox(QStringLiteral("1 C"), QStringLiteral("CheckBoxOneColumn"), this);
    CheckBoxOneRow = NamedCheckBox(QStringLiteral("1 R"), QStringLiteral("CheckBoxOneRow"), this);
    ButtonCwdToClipboard = new QPushButton(QStringLiteral("CWD to Clipboard"), this);

    auto* filterGroup = new QGroupBox(QStringLiteral("Filter"), this);
    ComboBoxFilter = new QComboBox(filterGroup);
    ComboBoxFilter->setObjectName(QStringLiteral("ComboBoxFilter"));
    // The box is editable, so a typed mask is possible. textActivated, connected at 347, fires
    // when the user picks an item or presses Enter.
    ComboBoxFilter->setEditable(true);
    ComboBoxFilter->addItems(kFilterItems);
    // This matches the default of mask_, so the box and the mask agree before any change.
    ComboBoxFilter->setCurrentText(QStringLiteral("*.grd"));
    auto* filterLayout = new QVBoxLayout(filterGroup);
    filterLayout->addWidget(ComboBoxFilter);

    ComboBoxLUT = new QComboBox(this);
    ComboBoxLUT->setObjectName(QStringLiteral("ComboBoxLUT"));
    ComboBoxLUT->setToolTip(QStringLiteral("Colour Look-up Table"));
    EditHistogramName = new QLineEdit(this);
    EditHistogramName->setObjectName(QStringLiteral("EditHistogramName"));
    EditHistogramName->setPlaceholderText(QStringLiteral("Histogram file: Select ->"));
    ButtonHistogramFile = new QPushButton(QStringLiteral("..."), this);
    ButtonHistogramFile->setMaximumWidth(28);
    // Overlays of contour and IP layers need the map layer drawing, which the window does not have yet.
    ButtonToggleCon = new QPushButton(QStringLiteral("Toggle overlay '.con'"), this);
    ButtonToggleCon->setEnabled(false);
    ButtonToggleIpd = new QPushButton(QStringLiteral("Toggle overlay '.ipd'"), this);
    ButtonToggleIpd->setEnabled(false);

    PageControl = new QTabWidget(this);
    FileListBox1 = new QListWidget(PageControl);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Mouse tracking makes MouseMove events arrive without a button held down. The filter is
    // installed on the viewport because the list's mouse events go to its viewport, not to the
    // list widget itself.
    FileListBox1->setMouseTracking(true);
    FileListBox1->viewport()->installEventFilter(this);
    PageControl->addTab(FileListBox1, QStringLiteral("Files"));
    // BuildOptionsPage creates OptionsPage, which is still null until this call, so it must run
    // before addTab.
    BuildOptionsPage();
    PageControl->addTab(OptionsPage, QStringLiteral("Options"));

    auto* checks = new QGridLayout;
    checks->addWidget(CheckBoxHistogram, 0, 0, 1, 2);
    checks->addWidget(CheckBoxInvert, 1, 0);
    checks->addWidget(CheckBoxGrey, 1, 1);
    checks->addWidget(CheckBoxUseSetLimits, 2, 0);
    auto* oneRowColumn = new QHBoxLayout;
    oneRowColumn->addWidget(CheckBoxOneColumn);
    oneRowColumn->addWidget(CheckBoxOneRow);
    checks->addLayout(oneRowColumn, 2, 1);
    auto* histogramFile = new QHBoxLayout;
    histogramFile->addWidget(EditHistogramName);
    histogramFile->addWidget(ButtonHistogramFile);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(checks);
    layout->addWidget(ButtonCwdToClipboard);
    layout->addWidget(filterGroup);
    layout->addWidget(new QLabel(QStringLiteral("Colour Look-up Table"), this));
    layout->addWidget(ComboBoxLUT);
    layout->addLayout(histogramFile);
    layout->addWidget(ButtonToggleCon);
    layout->addWidget(ButtonToggleIpd);
    // The stretch factor 1 gives the tab pages all the height the other rows leave.
    layout->addWidget(PageControl, 1);
    setMaximumWidth(260);

    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &LattixSidePanel::SelectionChanged);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &LattixSidePanel::RecomputeRequested);
    // Only these four boxes ask for a redraw. "1 C" and "1 R" emit SelectionChanged instead,
    // below.
    for (QCheckBox* box : {CheckBoxHistogram, CheckBoxInvert, CheckBoxGrey, CheckBoxUseSetLimits})
        connect(box, &QCheckBox::toggled, this, &LattixSidePanel::SettingsChanged);
    // "1 C" and "1 R" exclude each other.
    connect(CheckBoxOneColumn, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the other box runs that box's own handler with `on` false, which emits
        // SelectionChanged. For example, checking "1 C" while "1 R" is on emits SelectionChanged
        // twice: first from the "1 R" handler, then from this one.
        if (on) CheckBoxOneRow->setChecked(false);
        emit SelectionChanged();
    });
    connect(CheckBoxOneRow, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckBoxOneColumn->setChecked(false);
        emit SelectionChanged();
    });
    // FillColourTables blocks this box's signals, so refilling the box does not emit
    // SettingsChanged.
    connect(ComboBoxLUT, &QComboBox::currentIndexChanged, this, &LattixSidePanel::SettingsChanged);
    connect(ComboBoxFilter, &QComboBox::textActivated, this, &LattixSidePanel::SetMask);
    connect(ButtonHistogramFile, &QPushButton::clicked, this, &LattixSidePanel::HistogramFileBrowse);
    // editingFinished fires on Enter or when focus leaves the edit, so typing alone does not
    // trigger a redraw.
    connect(EditHistogramName, &QLineEdit::editingFinished, this, &LattixSidePanel::SettingsChanged);
    // Copies the folder that is shown, with native separators. Before ShowFolder has run, folder_
    // is empty and so is the copied text.
    connect(ButtonCwdToClipboard, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(QDir::toNativeSeparators(folder_)); });
}

// Creates the Options page. Each control is handed to BindOption together with its tag and a
// setting key. The controls are public members, so LattixTools can read CheckBoxIpAutoLoad and
// EditTrimMargin directly.
void LattixSidePanel::BuildOptionsPage()
{
    OptionsPage = new QWidget(PageControl);
    OptionsPage->setObjectName(QStringLiteral("OptionsPage"));
    CheckBoxStartupOneColumn =
        NamedCheckBox(QStringLiteral("Startup One Column"), QStringLiteral("CheckBoxStartupOneColumn"), OptionsPage);
    BindOption(CheckBoxStartupOneColumn, OptionTag::CheckBox, QStringLiteral("StartUp.OneColumn"));
    CheckBoxStartupShowAll =
        NamedCheckBox(QStringLiteral("Startup Show All Grids"), QStringLiteral("CheckBoxStartupShowAll"), OptionsPage);
    BindOption(CheckBoxStartupShowAll, OptionTag::CheckBox, QStringLiteral("StartUp.ShowAllGrids"));
    CheckBoxSavePosition =
        NamedCheckBox(QStringLiteral("Save / Reload Position"), QStringLiteral("CheckBoxSavePosition"), OptionsPage);
    BindOption(CheckBoxSavePosition, OptionTag::CheckBox, QStringLiteral("SaveReloadPosition"));
    CheckBoxIpAutoLoad =
        NamedCheckBox(QStringLiteral("IP Auto Load"), QStringLiteral("CheckBoxIpAutoLoad"), OptionsPage);
    BindOption(CheckBoxIpAutoLoad, OptionTag::CheckBox, QStringLiteral("AutoLoad.IP"));
    // The margin starts as the text "20". LattixTools::TrimCells parses this text, and it trims
    // nothing when the text is not a positive whole number.
    EditTrimMargin = new QLineEdit(QStringLiteral("20"), OptionsPage);
    EditTrimMargin->setObjectName(QStringLiteral("EditTrimMargin"));
    BindOption(EditTrimMargin, OptionTag::Edit, QStringLiteral("Trim.Margin"));
    ButtonSaveOptionsClose = new QPushButton(QStringLiteral("Save Options and Close"), OptionsPage);
    ButtonSaveOptions = new QPushButton(QStringLiteral("Save Options"), OptionsPage);
    auto* layout = new QVBoxLayout(OptionsPage);
    layout->addWidget(CheckBoxStartupOneColumn);
    layout->addWidget(CheckBoxStartupShowAll);
    layout->addWidget(CheckBoxSavePosition);
    layout->addWidget(CheckBoxIpAutoLoad);
    layout->addWidget(new QLabel(QStringLiteral("Left/Right # Cells for Trimming"), OptionsPage));
    layout->addWidget(EditTrimMargin);
    // The stretch pushes the two save buttons to the bottom of the page.
    layout->addStretch(1);
    layout->addWidget(ButtonSaveOptions);
    layout->addWidget(ButtonSaveOptionsClose);
}

void LattixSidePanel::ShowFolder(const QString& folder)
{
    // The selected names are collected before the list is cleared, because clear() discards the
    // selection.
    const QStringList selected = [this] {
        QStringList names;
        for (const QListWidgetItem* item : FileListBox1->selectedItems()) names << item->text();
        return names;
    }();
    // The selection is restored only when the same folder is listed again. Showing a different
    // folder starts with nothing selected. The QDir comparison treats differently spelled paths to
    // one folder as the same.
    const bool sameFolder = QDir(folder) == QDir(folder_);
    folder_ = folder;
    QStringList patterns;
    // Each pattern is trimmed, so the mask "*inv.grd; *C.grd" gives the patterns "*inv.grd" and
    // "*C.grd". An empty mask gives no patterns, and QDir then lists every file.
    for (const QString& pattern : mask_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) patterns << pattern.trimmed();
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    {
        // Signals are blocked while the list is cleared and refilled, so the window sees one
        // SelectionChanged at the end instead of one per change. SelectNames still emits its own
        // SelectionChanged, so relisting the same folder emits twice.
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clear();
        FileListBox1->addItems(dir.entryList());
        if (sameFolder) SelectNames(selected);
    }
    emit SelectionChanged();
}

// Before any folder has been shown, only the mask is stored. The next ShowFolder call uses it.
void LattixSidePanel::SetMask(const QString& mask)
{
    mask_ = mask;
    // The text is set only when it differs. setCurrentText does not emit textActivated, so this
    // cannot call SetMask again.
    if (ComboBoxFilter->currentText() != mask) ComboBoxFilter->setCurrentText(mask);
    if (!folder_.isEmpty()) ShowFolder(folder_);
}

QStringList LattixSidePanel::FileNames() const
{
    QStringList names;
    for (int i = 0; i < FileListBox1->count(); ++i) names << FileListBox1->item(i)->text();
    return names;
}

// Walking the items by index keeps the paths in list order, which selectedItems() does not
// promise. The names are joined to folder_, the folder last shown.
QStringList LattixSidePanel::SelectedPaths() const
{
    QStringList paths;
    const QDir dir(folder_);
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->isSelected()) paths << dir.filePath(FileListBox1->item(i)->text());
    }
    return paths;
}

// Names are matched ignoring case, and names that are not listed are skipped. An empty list clears
// the selection and still emits SelectionChanged. NoUpdate moves the current item without changing
// the selection, so the last matching item becomes current.
void LattixSidePanel::SelectNames(const QStringList& names)
{
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clearSelection();
        for (int i = 0; i < FileListBox1->count(); ++i) {
            QListWidgetItem* item = FileListBox1->item(i);
            if (names.contains(item->text(), Qt::CaseInsensitive)) {
                item->setSelected(true);
                FileListBox1->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            }
        }
    }
    emit SelectionChanged();
}

void LattixSidePanel::SelectOnly(const QString& fileName)
{
    // Matching ignores case, so when "a.grd" and "A.grd" are both listed, both get selected.
    SelectNames({fileName});
}

void LattixSidePanel::SelectAll()
{
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->selectAll();
    }
    emit SelectionChanged();
}

// The new name is appended at the end of the list, not in sorted order. SelectNames then restores
// the old selection and adds the new name to it, and emits SelectionChanged once.
void LattixSidePanel::AddName(const QString& name)
{
    QStringList selected;
    for (const QListWidgetItem* item : FileListBox1->selectedItems()) selected << item->text();
    {
        const QSignalBlocker block(FileListBox1);
        if (FileListBox1->findItems(name, Qt::MatchExactly).isEmpty()) FileListBox1->addItem(name);
    }
    SelectNames(selected << name);
}

void LattixSidePanel::Step(int direction)
{
    // An empty list has nothing to step to.
    const int count = FileListBox1->count();
    if (count == 0) return;
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (FileListBox1->item(i)->isSelected()) {
            current = i;
            // For example, with items 2 to 4 of 10 selected, stepping back starts from 2 and
            // stepping on starts from 4. With nothing selected, `current` stays -1. StepListIndex
            // turns the index, the count and the direction into the next index.
            if (direction < 0) break;  // back from the first selected, on from the last
        }
    }
    const int next = StepListIndex(current, count, direction);
    // Selecting by name ignores case, so any other listed name that differs only in case is
    // selected too.
    SelectOnly(FileListBox1->item(next)->text());
}

QString LattixSidePanel::ColourFile() const
{
    // The first item's data is an empty string, which stands for the built-in table. An empty box
    // has invalid data, which also converts to an empty string.
    return ComboBoxLUT->currentData().toString();
}

void LattixSidePanel::FillColourTables(const QString& folder)
{
    // The blocker covers the whole refill, so no SettingsChanged is emitted. The first item added
    // becomes current, so a refill always falls back to the built-in table.
    const QSignalBlocker block(ComboBoxLUT);
    ComboBoxLUT->clear();
    ComboBoxLUT->addItem(QString(), QString());  // the built-in table
    QDir dir(folder);
    // Files are sorted by name, ignoring case. Each item shows the name without its last
    // extension, so "earth.v2.lut" shows as "earth.v2", and the item's data holds the absolute
    // path.
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.lut")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        ComboBoxLUT->addItem(file.completeBaseName(), file.absoluteFilePath());
}

bool LattixSidePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The item is found from the global cursor position, not from the event's own position.
    // FileHovered is emitted on every move over an item, even over the same item again and again.
    if (watched == FileListBox1->viewport() && event->type() == QEvent::MouseMove) {
        const QListWidgetItem* item = FileListBox1->itemAt(FileListBox1->viewport()->mapFromGlobal(QCursor::pos()));
        if (item != nullptr) emit FileHovered(QDir(folder_).filePath(item->text()));
    }
    // The event is always passed on, so the list still handles its own mouse moves.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::ui
