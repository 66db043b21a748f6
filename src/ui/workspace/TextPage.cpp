// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TextPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "ui/common/MemoEdit.h"

namespace vorlix::ui {

TextPage::TextPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetText"));
    MemoText = new MemoEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Two filters are needed: mouse clicks and wheel turns arrive at the viewport, while key
    // presses arrive at the editor that holds focus.
    MemoText->viewport()->installEventFilter(this);
    MemoText->installEventFilter(this);
    // The starting size goes through SetMemoFontSize, so it is clamped like every later change.
    SetMemoFontSize(kDefaultFontSize);
    const auto button = [this](const QString& name, const QString& caption, Mode mode) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // The page loads nothing itself. Each button only emits LoadRequested with its own mode,
        // captured by value, and the receiver does the split.
        connect(b, &QPushButton::clicked, this, [this, mode] { emit LoadRequested(mode); });
        return b;
    };
    ButtonLoadComma = button(QStringLiteral("ButtonLoadComma"), tr("Load Comma Separated"), Mode::Comma);
    ButtonLoadWhitespace =
        button(QStringLiteral("ButtonLoadWhitespace"), tr("Load Whitespace Separated"), Mode::Whitespace);
    ButtonLoadTab = button(QStringLiteral("ButtonLoadTab"), tr("Load Tab Separated"), Mode::Tab);
    ButtonLoadCustom = button(QStringLiteral("ButtonLoadCustom"), tr("Load Custom Separated ->"), Mode::Custom);
    // The custom delimiter starts as "-". The box is capped at 40 pixels, since it holds only a
    // short separator.
    EditCustomDelimiter = new QLineEdit(QStringLiteral("-"), this);
    EditCustomDelimiter->setObjectName(QStringLiteral("EditCustomDelimiter"));
    EditCustomDelimiter->setMaximumWidth(40);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonLoadComma, ButtonLoadWhitespace, ButtonLoadTab,
                                                      ButtonLoadCustom, EditCustomDelimiter})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(MemoText, 1);
}

void TextPage::Reset()
{
    MemoText->clear();
    // Marking the page not loaded means the new file's text is loaded again when the page is next
    // shown.
    loaded_ = false;
}

int TextPage::MemoFontSize() const
{
    // SetMemoFontSize only ever sets sizes in points, so this reads back the memo's current point
    // size.
    return MemoText->font().pointSize();
}

void TextPage::SetMemoFontSize(int points)
{
    QFont font = MemoText->font();
    // Sizes are kept within 6 to 49 points: asking for 5 gives 6, and asking for 50 gives 49.
    font.setPointSize(std::clamp(points, kMinimumFontSize, kMaximumFontSize));
    MemoText->setFont(font);
}

bool TextPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoText->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double click asks for a load in DoubleClick mode and is consumed, so no word is
        // selected.
        emit LoadRequested(Mode::DoubleClick);
        return true;
    }
    // Ctrl + wheel sizes the memo's font a point at a time; Ctrl + Numpad 0 or Ctrl + Insert puts it back.
    if (watched == MemoText->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Only the sign of the vertical delta counts, so each wheel event moves one point. A
            // delta of 120 gives +1 and -240 gives -1. A purely horizontal Ctrl-scroll has delta
            // 0: it changes nothing but is still consumed, so the memo never scrolls while Ctrl is
            // held.
            const int delta = wheel->angleDelta().y();
            if (delta != 0) SetMemoFontSize(MemoFontSize() + (delta > 0 ? 1 : -1));
            return true;
        }
    }
    if (watched == MemoText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier tells Numpad 0 apart from the main-row 0, so Ctrl+0 on the main row
        // does not reset the size.
        const bool numpadZero = key->key() == Qt::Key_0 && (key->modifiers() & Qt::KeypadModifier);
        if ((key->modifiers() & Qt::ControlModifier) && (numpadZero || key->key() == Qt::Key_Insert)) {
            SetMemoFontSize(kDefaultFontSize);
            return true;
        }
    }
    // Every other event goes on to the base class unchanged.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::ui
