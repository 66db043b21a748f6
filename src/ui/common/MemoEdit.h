// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <string>

namespace vorlix::ui {

/// A multi-line text editor for SQL and other text that the program reads as lines: a monospace font, tabs typed
/// as text, a vertical scroll bar. Its lines are the text split at line breaks, without the empty line after a
/// final line break, so text set from a file or the history comes back unchanged.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MemoEdit(QWidget* parent = nullptr);

    /// Courier New 12 pt when it is installed, else the system's fixed font at 12 pt.
    static QFont MemoFont();

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    /// The lines joined by CR LF with a CR LF after the last line; "" when there are no lines.
    QString Text() const;
    /// Replaces the contents; CR LF and CR count as line breaks.
    void SetText(const QString& text);
    /// Text() as bytes (UTF-8), as files and queries take it.
    std::string TextBytes() const;
};

}  // namespace vorlix::ui
