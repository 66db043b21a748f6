// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vorlix::ui {

class MemoEdit;

/// The "Text" page: the file's text (loaded when the page is first shown after a load) and the paste loaders
/// that turn the memo's lines into the table.
class TextPage : public QWidget {
    Q_OBJECT

public:
    /// How the memo's lines are split when loaded.
    enum class Mode { Comma, Whitespace, Tab, Custom, DoubleClick };

    explicit TextPage(QWidget* parent = nullptr);

    MemoEdit* MemoText = nullptr;
    QPushButton* ButtonLoadComma = nullptr;
    QPushButton* ButtonLoadWhitespace = nullptr;
    QPushButton* ButtonLoadTab = nullptr;
    QPushButton* ButtonLoadCustom = nullptr;
    QLineEdit* EditCustomDelimiter = nullptr;

    /// The memo holds the current file's text.
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    /// Empties the memo and marks it as not loaded (a new file was opened).
    void Reset();

    static constexpr int kDefaultFontSize = 10;
    static constexpr int kMinimumFontSize = 6;
    static constexpr int kMaximumFontSize = 49;
    int MemoFontSize() const;
    /// Sets the memo's font size, kept between the smallest and largest sizes.
    void SetMemoFontSize(int points);

signals:
    /// One of the four buttons, or a double click on the memo.
    void LoadRequested(TextPage::Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loaded_ = false;
};

}  // namespace vorlix::ui
