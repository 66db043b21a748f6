// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/CsvDataPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/workspace/DataGridView.h"

namespace vorlix::ui {

// The model, delegate and roles are only passed on to the grid view, which holds them by
// reference, so they must outlive this page.
CsvDataPage::CsvDataPage(FileGridModel& model, DataGridDelegate& delegate, const ColumnRoles& roles, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetCsvData"));
    // Both spins share this helper. Each has a range from its minimum up to 256, and its
    // valueChanged is forwarded as LabelRowsChanged, so either spin raises the same signal.
    const auto spin = [this](const QString& name, int minimum, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(minimum, 256);
        box->setValue(value);
        connect(box, &QSpinBox::valueChanged, this, &CsvDataPage::LabelRowsChanged);
        return box;
    };
    // "Data Labels" may be 0 and starts at 1. "First Data" is at least 1 and starts at 2.
    CSpinEditDataLabels = spin(QStringLiteral("CSpinEditDataLabels"), 0, 1);
    CSpinEditFirstData = spin(QStringLiteral("CSpinEditFirstData"), 1, 2);
    ButtonReload = new QPushButton(tr("Reload"), this);
    ButtonReload->setObjectName(QStringLiteral("ButtonReload"));
    ButtonMapLabels = new QPushButton(tr("Map Labels"), this);
    ButtonMapLabels->setObjectName(QStringLiteral("ButtonMapLabels"));
    StringGrid1 = new DataGridView(model, delegate, roles, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 2);
    top->addWidget(new QLabel(tr("Data Labels:"), this));
    top->addWidget(CSpinEditDataLabels);
    top->addSpacing(12);
    top->addWidget(new QLabel(tr("First Data:"), this));
    top->addWidget(CSpinEditFirstData);
    top->addSpacing(12);
    top->addWidget(ButtonReload);
    top->addWidget(ButtonMapLabels);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The outer layout has no margins or spacing so the grid reaches the page edges; only the top
    // row keeps small margins of its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
}

void CsvDataPage::SetSpins(int labels, int first)
{
    // The blockers stop valueChanged, and so LabelRowsChanged, while the window sets both values.
    // They are released when the function returns. Values outside a spin's range are clamped by
    // QSpinBox.
    const QSignalBlocker blockLabels(CSpinEditDataLabels);
    const QSignalBlocker blockFirst(CSpinEditFirstData);
    CSpinEditDataLabels->setValue(labels);
    CSpinEditFirstData->setValue(first);
}

}  // namespace vorlix::ui
