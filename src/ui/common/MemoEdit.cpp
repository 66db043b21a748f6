// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/MemoEdit.h"

#include <QFontDatabase>

#include "ui/common/QtText.h"

namespace vorlix::ui {

// Tab stays in the editor and types a tab character; the constructor also sets the memo font and
// keeps the vertical scroll bar always shown.
MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setFont(MemoFont());
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QFont MemoEdit::MemoFont()
{
    constexpr int kPointSize = 12;
    const QString courier = QStringLiteral("Courier New");
    if (QFontDatabase::families().contains(courier)) return QFont(courier, kPointSize);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kPointSize);
    return font;
}

QStringList MemoEdit::Lines() const
{
    const QString text = toPlainText();
    // Splitting an empty string would give one empty line, so empty text returns no lines at all.
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QChar('\n'));
    // Only one trailing empty entry is dropped: "a\nb\n" gives ["a","b"], while "a\n\n" gives
    // ["a",""]. The reverse also holds: SetLines(["a",""]) sets "a\n", which comes back as ["a"].
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void MemoEdit::SetLines(const QStringList& lines)
{
    setPlainText(lines.join(QChar('\n')));
}

QString MemoEdit::Text() const
{
    const QStringList lines = Lines();
    if (lines.isEmpty()) return {};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void MemoEdit::SetText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF must be replaced before a lone CR; in the other order "\r\n" would become "\n\n", two
    // line breaks.
    plain.replace(QChar('\r'), QChar('\n'));
    setPlainText(plain);
}

std::string MemoEdit::TextBytes() const
{
    // FromQString encodes with toStdString, which gives UTF-8.
    return FromQString(Text());
}

}  // namespace vorlix::ui
