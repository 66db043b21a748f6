// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace vorlix::ui {

/// The "Dates" page: a month calendar, two date pickers linked to it, and their Julian day numbers, the number
/// of days between them and the first date's day of the year. A double click on the first Julian box takes the
/// number typed there as the first date. A click on the calendar sets the first date, a Shift+click the end of
/// the range (the second date).
class DatesPage : public QWidget {
    Q_OBJECT

public:
    explicit DatesPage(QWidget* parent = nullptr);

    QCalendarWidget* MonthCalendar1 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QCheckBox* CheckBoxLink = nullptr;
    QLineEdit* EditJulian1 = nullptr;
    QLineEdit* EditJulian2 = nullptr;
    QLineEdit* EditDayCount = nullptr;
    QLineEdit* EditJulianDayInYear = nullptr;

    /// The first picker takes the date of the Julian day number in the first box (1 when it is not a number).
    void EditJulian1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MonthCalendar1Click(const QDate& date);
    void DateTimePicker1Change();
    void DateTimePicker2Change();
    void RefreshBoxes();

    bool fromCalendar_ = false;
};

}  // namespace vorlix::ui
