// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/TMinMaxForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "core/util/NumberText.h"
#include "core/util/Numbers.h"
#include "ui/common/QtText.h"

namespace vorlix::ui {

// Builds and checks the range dialog. The constructor fills two edits with the given minimum and
// maximum and sends OK through TryAccept. TryAccept parses both texts and keeps them only when
// they form a finite range that rises strictly; otherwise it writes the reason into the red label
// and leaves the dialog open. Minimum() and Maximum() return the constructor's values until a
// TryAccept succeeds, so a cancelled dialog hands back the originals.
TMinMaxForm::TMinMaxForm(double minimum, double maximum, QWidget* parent)
    : QDialog(parent), minimum_(minimum), maximum_(maximum)
{
    setObjectName(QStringLiteral("TMinMaxForm"));
    setWindowTitle(QStringLiteral("Set Ranges"));
    // Once OK succeeds, the result is the number parsed back from this text, not the double passed
    // in.
    EditMin = new QLineEdit(ToQString(GeneralNumberText(minimum, 7)), this);
    EditMin->setObjectName(QStringLiteral("EditMin"));
    EditMax = new QLineEdit(ToQString(GeneralNumberText(maximum, 7)), this);
    EditMax->setObjectName(QStringLiteral("EditMax"));
    error_ = new QLabel(this);
    error_->setStyleSheet(QStringLiteral("color: #b00000"));
    error_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Minimum:"), EditMin);
    form->addRow(QStringLiteral("Maximum:"), EditMax);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK calls TryAccept instead of accept, so input that fails the checks keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(error_);
    layout->addWidget(buttons);
}

bool TMinMaxForm::TryAccept()
{
    const std::optional<double> low = ParseDecimalNumber(TrimBlanks(FromQString(EditMin->text())));
    const std::optional<double> high = ParseDecimalNumber(TrimBlanks(FromQString(EditMax->text())));
    // NaN and infinity are refused here because the range check below would let an infinite
    // maximum through.
    if (!low || !high || !std::isfinite(*low) || !std::isfinite(*high)) {
        error_->setText(QStringLiteral("The minimum and the maximum must be numbers."));
        return false;
    }
    // The negated less-than refuses equal values such as 5 and 5 as well as reversed ones.
    if (!(*low < *high)) {
        error_->setText(QStringLiteral("The minimum must be below the maximum."));
        return false;
    }
    // The stored range changes only here, after both checks have passed.
    minimum_ = *low;
    maximum_ = *high;
    error_->clear();
    accept();
    return true;
}

QString TMinMaxForm::ErrorText() const
{
    return error_->text();
}

}  // namespace vorlix::ui
