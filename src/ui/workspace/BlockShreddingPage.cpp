// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/BlockShreddingPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/table/FileGrid.h"
#include "core/util/AtomicFileWriter.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"

namespace vorlix::ui {

// Lets the user set up a BlockShredder, run it over the current table and save its two outputs.
// The constructor seeds the edits and the block-map grid from a default-constructed BlockShredder,
// and Shredder() reads them back into a fresh one. Execute runs that shredder over context_.table,
// putting the data lines into MemoBlock and the comments into MemoCOMM. Save Output writes each
// memo, with CRLF line ends, to a file whose proposed name is the table's base name plus a suffix.
BlockShreddingPage::BlockShreddingPage(const TableToolContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheetBlockShredding"));
    const BlockShredder defaults;
    // Each edit gets an object name equal to its member name, so findChild can look up any of
    // them.
    const auto edit = [this](const char* name, const std::string& value) {
        auto* line = new QLineEdit(ToQString(value), this);
        line->setObjectName(QString::fromLatin1(name));
        return line;
    };
    EditBlockStarter = edit("EditBlockStarter", defaults.starter);
    EditBeginChar = edit("EditBeginChar", defaults.beginChar);
    EditDataBlockEnd = edit("EditDataBlockEnd", defaults.dataBlockEnd);
    EditStripEndString = edit("EditStripEndString", defaults.stripEnd);
    // The rows start as the default map: column 0 holds the block string and column 1 the column
    // name it feeds.
    StringGridBlockMap = new QTableWidget(static_cast<int>(defaults.map.size()), 2, this);
    StringGridBlockMap->setObjectName(QStringLiteral("StringGridBlockMap"));
    StringGridBlockMap->setHorizontalHeaderLabels({tr("Block String"), tr("To Col String 1")});
    StringGridBlockMap->horizontalHeader()->setStretchLastSection(true);
    StringGridBlockMap->setMinimumWidth(320);
    StringGridBlockMap->setColumnWidth(0, 150);
    for (std::size_t i = 0; i < defaults.map.size(); ++i) {
        const int row = static_cast<int>(i);
        StringGridBlockMap->setItem(row, 0, new QTableWidgetItem(ToQString(defaults.map[i].blockString)));
        StringGridBlockMap->setItem(row, 1, new QTableWidgetItem(ToQString(defaults.map[i].columnName)));
    }
    // Both memos are read-only outputs with wrapping off, so each output line stays one line on
    // screen.
    const auto memo = [this](const char* name) {
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QString::fromLatin1(name));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        return text;
    };
    MemoBlock = memo("MemoBlock");
    MemoCOMM = memo("MemoCOMM");
    ButtonExecute = new QPushButton(tr("Execute"), this);
    ButtonExecute->setObjectName(QStringLiteral("ButtonExecute"));
    ButtonSaveOutput = new QPushButton(tr("Save Output"), this);
    ButtonSaveOutput->setObjectName(QStringLiteral("ButtonSaveOutput"));

    auto* form = new QFormLayout;
    form->addRow(tr("Block Starter string"), EditBlockStarter);
    form->addRow(tr("Block header begin character"), EditBeginChar);
    form->addRow(tr("Data block end character (default space)"), EditDataBlockEnd);
    form->addRow(tr("Strip characters from end of field"), EditStripEndString);
    form->addRow(tr("Block Strings"), StringGridBlockMap);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonExecute);
    buttons->addWidget(ButtonSaveOutput);
    buttons->addStretch();
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addLayout(buttons);
    settings->addWidget(MemoCOMM, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(settings, 1);
    layout->addWidget(MemoBlock, 2);
    connect(ButtonExecute, &QPushButton::clicked, this, &BlockShreddingPage::ButtonExecuteClick);
    connect(ButtonSaveOutput, &QPushButton::clicked, this, &BlockShreddingPage::ButtonSaveOutputClick);
}

BlockShredder BlockShreddingPage::Shredder() const
{
    BlockShredder shredder;
    shredder.starter = FromQString(EditBlockStarter->text());
    shredder.beginChar = FromQString(EditBeginChar->text());
    shredder.dataBlockEnd = FromQString(EditDataBlockEnd->text());
    shredder.stripEnd = FromQString(EditStripEndString->text());
    // The default map is cleared first, so only the grid's rows make up the map.
    shredder.map.clear();
    for (int r = 0; r < StringGridBlockMap->rowCount(); ++r) {
        const QTableWidgetItem* block = StringGridBlockMap->item(r, 0);
        const QTableWidgetItem* column = StringGridBlockMap->item(r, 1);
        // A row whose block string is missing or empty is skipped. A missing column cell becomes
        // an empty column name, so a row ("DEPTH", nothing) is still mapped.
        if (block == nullptr || block->text().isEmpty()) continue;
        shredder.map.push_back({FromQString(block->text()), column ? FromQString(column->text()) : std::string()});
    }
    return shredder;
}

void BlockShreddingPage::ButtonExecuteClick()
{
    // An empty table has nothing to shred, so both memos keep their previous text.
    if (context_.table.RowCount() == 0) return;
    // MemoBlock is hidden while both memos are refilled and shown again once they are done.
    MemoBlock->hide();
    const BlockShredder::Output out = Shredder().Run(context_.table);
    QStringList lines;
    for (const std::string& line : out.lines) lines << ToQString(line);
    MemoBlock->setPlainText(lines.join(QLatin1Char('\n')));
    lines.clear();
    for (const std::string& line : out.comments) lines << ToQString(line);
    MemoCOMM->setPlainText(lines.join(QLatin1Char('\n')));
    MemoBlock->show();
}

bool BlockShreddingPage::SaveMemo(QPlainTextEdit* memo, const QString& suffix, const QString& filter)
{
    FileDialogOptions options;
    options.title = tr("Save Output");
    options.filter = filter + QStringLiteral("|All Files (*.*)|*");
    options.initialFolder = ToQString(context_.table.Directory());
    options.fileName = ToQString(context_.table.BaseName()) + suffix;
    const auto name = context_.dialogs.SaveFileName(options);
    // True is returned both on cancel and when IsTableFile turns the chosen name down, so only a
    // failed write leads to the caller's error message.
    if (!name) return true;
    if (IsTableFile(context_.dialogs, context_.table, *name)) return true;
    std::string text = FromQString(memo->toPlainText());
    std::string crlf;
    // Each \n gets a \r put before it, so "a\nb" becomes "a\r\nb".
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // A non-empty text gets a closing CRLF, giving "a\r\nb\r\n"; an empty memo writes an empty
    // file.
    if (!crlf.empty()) crlf += "\r\n";
    // The result of the atomic write alone decides what is returned.
    return WriteFileAtomically(FromQString(*name), crlf).ok();
}

void BlockShreddingPage::ButtonSaveOutputClick()
{
    // The two saves run one after the other, each with its own dialog and message, so a failed
    // first save does not stop the second.
    if (!SaveMemo(MemoBlock, QStringLiteral("_BLOCK_FIXED.csv"), QStringLiteral("CSV (*.csv)|*.csv")))
        context_.dialogs.ShowMessage(tr("Unable To Save Block Fixed data file!"));
    if (!SaveMemo(MemoCOMM, QStringLiteral("_BLOCK_FIXED.des"), QStringLiteral("Comments (*.des)|*.des")))
        context_.dialogs.ShowMessage(tr("Unable To Save Block Fixed data Comments File!"));
}

}  // namespace vorlix::ui
