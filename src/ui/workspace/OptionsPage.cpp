// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/OptionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/table/StatsCalculator.h"
#include "settings/SettingsStore.h"
#include "ui/common/OptionPanel.h"

namespace vorlix::ui {

// Builds one grid-layout row per option. Each control is registered with BindOption under its
// hint, the key under which Load and Save find its stored value.
OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetOptions"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // Column 2 takes all spare width, so the labels and edits keep their natural size at the left.
    layout->setColumnStretch(2, 1);
    // Each helper places its control on the current row and then advances it, so the order of the
    // calls below is the order on screen.
    int row = 0;
    // Makes a check box spanning all three columns, ticked as `design` says. A value read by Load
    // replaces that initial state.
    const auto check = [&](const QString& name, const QString& caption, const QString& hint, bool design) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        box->setChecked(design);
        BindOption(box, OptionTag::CheckBox, hint);
        layout->addWidget(box, row++, 0, 1, 3);
        return box;
    };
    // Makes a label in column 0 and its line edit in column 1 on the same row. The buddy link lets
    // the label's shortcut focus the edit.
    const auto edit = [&](const QString& name, const QString& caption, const QString& hint, const QString& design) {
        auto* label = new QLabel(caption, this);
        auto* line = new QLineEdit(design, this);
        line->setObjectName(name);
        label->setBuddy(line);
        BindOption(line, OptionTag::LabelledEdit, hint);
        layout->addWidget(label, row, 0);
        layout->addWidget(line, row++, 1);
        return line;
    };
    CheckBoxAutoPlot = check(QStringLiteral("CheckBoxAutoPlot"), tr("Auto lable fields and XY plot on startup"),
                             QStringLiteral("Startup.Autoplot"), true);
    CheckBoxAutoColumnResize = check(QStringLiteral("CheckBoxAutoColumnResize"), tr("Auto resize columns on file load"),
                                     QStringLiteral("Startup.AutoColumResize"), true);
    CheckBoxRainbow = check(QStringLiteral("CheckBoxRainbow"), tr("Colour Lookup Table Rainbow"),
                            QStringLiteral("ColourLookUp.Rainbow"), false);
    CheckBoxLinkOpensFile =
        check(QStringLiteral("CheckBoxLinkOpensFile"), tr("Link opens file instead of locating in Explorer"),
              QStringLiteral("Link.OpenFile"), false);
    CheckBoxSecondaryAxisDashLine =
        check(QStringLiteral("CheckBoxSecondaryAxisDashLine"), tr("Line Chart Secondary Axis - Dash Line"),
              QStringLiteral("LineChart.SecondaryAxisDashLine"), true);
    CheckBoxAutoCorrectMITab = check(QStringLiteral("CheckBoxAutoCorrectMITab"),
                                     tr("Automatically correct MapInfo TAB image reference on opening (corrects .tab "
                                        "when files have been renamed)"),
                                     QStringLiteral("Auto.Correct_MI_Tab"), false);
    CheckBoxNoPromptsSaveMIPoints =
        check(QStringLiteral("CheckBoxNoPromptsSaveMIPoints"), tr("No Prompts on Save MI Points (all Columns)"),
              QStringLiteral("NoPrompts.SaveMIPointsAllCols"), false);
    CheckBoxSplitByLineAppend =
        check(QStringLiteral("CheckBoxSplitByLineAppend"),
              tr("Split by Line - Append Files -for when the file is not sorted by the line field"),
              QStringLiteral("SplitByLine.AppendFiles"), false);
    CheckBoxAutoStats =
        check(QStringLiteral("CheckBoxAutoStats"), tr("Calculate Stats and Exit"), QStringLiteral("AutoStats"), false);
    // This box is created and bound like the others, so Load and Save still handle its value, but
    // it is hidden from the user.
    CheckBoxAutoStats->hide();
    LabeledEditFixedWidth = edit(QStringLiteral("LabeledEditFixedWidth"), tr("Save Fixed Width Format - Field Width"),
                                 QStringLiteral("FixedWidth.Width"), QStringLiteral("11"));
    LabeledEditStringWidth = edit(QStringLiteral("LabeledEditStringWidth"), tr("No of chars for string to number "),
                                  QStringLiteral("Stats.StringWidth"), QStringLiteral("5"));
    // GridSampleCommand reads this text each time it runs, to choose how many decimal places the
    // sampled values get.
    LabeledEditGridSampleNoDecPlaces =
        edit(QStringLiteral("LabeledEditGridSampleNoDecPlaces"), tr("Grid sample No of decimal places:"),
             QStringLiteral("GridSample.NoDecimalPlaces"), QStringLiteral("2"));
    LabeledEditExecProgram1 = edit(QStringLiteral("LabeledEditExecProgram1"), tr("Execute Program1"),
                                   QStringLiteral("ExecProgram.1"), QString());
    // The placeholder text appears only while the edit is empty, which is its initial value.
    LabeledEditExecProgram1->setPlaceholderText(tr("Select program to execute from the data grid right click menu"));
    ButtonSaveSettings = new QPushButton(tr("Save Settings"), this);
    ButtonSaveSettings->setObjectName(QStringLiteral("ButtonSaveSettings"));
    // The button takes the row after the last option. The row++ leaves the next row free for the
    // stretch below it.
    layout->addWidget(ButtonSaveSettings, row++, 0);
    // This empty stretch row takes the spare height, keeping the controls at the top of the page.
    layout->setRowStretch(row, 1);
    // Only Save has a trigger on this page; Load must be called by the page's owner.
    connect(ButtonSaveSettings, &QPushButton::clicked, this, &OptionsPage::Save);
}

void OptionsPage::Load()
{
    LoadOptionPanel(this, settings::kTesselSection, EmptyEditRule::ShowEmpty);
    // Both Load and Save emit OptionsChanged, so listeners refresh after either one.
    emit OptionsChanged();
}

void OptionsPage::Save()
{
    SaveOptionPanel(this, settings::kTesselSection);
    emit OptionsChanged();
}

int OptionsPage::StringWidth() const
{
    bool ok = false;
    // The text is trimmed first, so " 7 " gives 7. Empty or non-numeric text fails toInt and falls
    // back to the default width. Any integer that parses is returned as it stands.
    const int width = LabeledEditStringWidth->text().trimmed().toInt(&ok);
    return ok ? width : StatsCalculator::kDefaultStringWidth;
}

}  // namespace vorlix::ui
