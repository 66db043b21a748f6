// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "core/db/DatabaseSession.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vorlix::ui {

/// The strip across the top of the database window (`PanelTop`): the query options ("Record Count Only", the
/// row limit and "Max Rows") and what the last statement gave ("RECORDS: ", "EXEC TIME:").
class DbTopStrip : public QWidget {
    Q_OBJECT

public:
    explicit DbTopStrip(QWidget* parent = nullptr);

    /// The options as the queries read them.
    db::QueryDisplayOptions DisplayOptions() const;

    void ShowRecords(const QString& text);
    void ShowExecTime(const QString& text);

    QCheckBox* CheckBox2 = nullptr;             ///< "Record Count Only"
    QCheckBox* CheckBoxLimitDisplay = nullptr;  ///< the row limit, no caption
    QLineEdit* EditMaxRows = nullptr;
    QLabel* StaticText1 = nullptr;   ///< "RECORDS: "
    QLabel* StaticText2 = nullptr;   ///< "EXEC TIME:"
    QCheckBox* CheckBox1 = nullptr;  ///< "System Tables": hidden and always off
};

}  // namespace vorlix::ui
