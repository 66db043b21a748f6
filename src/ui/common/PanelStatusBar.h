// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace vorlix::ui {

/// A status bar divided into text panels that share its width in fixed proportions. A panel's text never widens
/// the window: a long path is cut at the panel's edge.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT

public:
    /// One panel per entry of `stretches` (its share of the width), each showing its entry of `texts` at first.
    PanelStatusBar(const QList<int>& stretches, const QStringList& texts, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

private:
    QList<QLabel*> panels_;
};

}  // namespace vorlix::ui
