// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TestingPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formats/IpHeader.h"
#include "core/formats/SurveyFixers.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"
#include "core/table/TableWriters.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/workspace/TableEditor.h"

namespace vorlix::ui {

TestingPage::TestingPage(const TableToolContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheetTesting"));
    // Each button is parented to the page and given an object name, so it can be found by name.
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ButtonIpDatFix = button("ButtonIpDatFix", tr("IP DAT Fix Northings + 6700000"));
    ButtonSaveFormatted = button("ButtonSaveFormatted", tr("Save Formatted"));
    Button12 = button("Button12", tr("Button12"));
    Button12->setToolTip(
        tr("Rewrite the IP header file: northings + 6700000, line 555800, dipole 200 (a backup is "
           "kept as _backup_bin_hat.bak)"));
    MemoDecode = new QPlainTextEdit(tr("DECODE .bin^ file - Double Click to load"), this);
    MemoDecode->setObjectName(QStringLiteral("MemoDecode"));
    MemoDecode->setReadOnly(true);
    MemoDecode->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter goes on the viewport because QPlainTextEdit receives its mouse events there, not
    // on the editor itself.
    MemoDecode->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    // The stretch keeps the buttons packed to the left. Stretch factor 1 gives the memo all the
    // spare height.
    for (QPushButton* b : {ButtonIpDatFix, ButtonSaveFormatted, Button12}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(MemoDecode, 1);
    connect(ButtonIpDatFix, &QPushButton::clicked, this, &TestingPage::ButtonIpDatFixClick);
    connect(ButtonSaveFormatted, &QPushButton::clicked, this, &TestingPage::ButtonSaveFormattedClick);
    connect(Button12, &QPushButton::clicked, this, &TestingPage::Button12Click);
}

bool TestingPage::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is consumed, so the memo does not also select a word under the cursor.
    if (watched == MemoDecode->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DecodeIpHeaderFile();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TestingPage::ButtonIpDatFixClick()
{
    // The spin edit is 1-based and the fixer takes a 0-based row: a spin value of 1 gives row 0.
    // The row is captured by value, and the fix runs through the history, so Undo can take it
    // back.
    const int labelsRow = context_.labelsSpin() - 1;
    context_.editor.History().Apply("IP DAT Fix Northings",
                                    [labelsRow](FileGrid& table) { FixIpNorthings(table, labelsRow); });
}

void TestingPage::ButtonSaveFormattedClick()
{
    // An empty table, or a table that FillGrid cannot copy, returns quietly with no message.
    if (context_.table.RowCount() == 0) return;
    StringGrid grid;
    if (!context_.table.FillGrid(grid)) return;
    // The output is written beside the table's file. For a base name "line7" it is
    // "line7_coord_fixed.dat". The 1-based labels spin is again turned into a 0-based row.
    const std::string name = context_.table.Directory() + context_.table.BaseName() + "_coord_fixed.dat";
    const Status status =
        SaveFixedWidth(grid, context_.table.FileName(), context_.labelsSpin() - 1, kDefaultFixedWidth, name);
    // Only a failure is reported. A successful save shows nothing.
    if (!status) context_.dialogs.ShowMessage(ToQString(status.message()));
}

void TestingPage::Button12Click()
{
    // The rewrite's result is discarded, so the user sees no message whether it succeeds or fails.
    if (context_.table.RowCount() == 0) return;
    (void)RewriteIpHeader(context_.table);
}

void TestingPage::DecodeIpHeaderFile()
{
    QStringList lines;
    // Each decoded record becomes one memo line. The memo's previous text is replaced.
    for (const std::string& line : DecodeIpHeader(context_.table)) lines << ToQString(line);
    MemoDecode->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace vorlix::ui
