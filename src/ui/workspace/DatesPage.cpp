// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/DatesPage.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <cstdlib>

#include "core/table/JulianDay.h"

namespace vorlix::ui {
namespace {

// Converts the picker's year, month and day into the core calendar date that JulianDayNumber
// takes. Both Julian boxes and the day count come from this one function, so the count is the
// difference of two numbers computed the same way.
long NumberOf(const QDate& date)
{
    return JulianDayNumber({date.year(), date.month(), date.day()});
}

}  // namespace

// Builds the widgets, lays them out and connects them. RefreshBoxes runs last so the boxes are
// filled before any change. Both pickers start at today, so the day count starts at 0.
DatesPage::DatesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetDates"));
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    // Each picker starts at today and has a popup calendar. The minimum is lowered to year 100 so
    // it reaches below the range QDateEdit accepts by default.
    const auto picker = [this](const QString& name) {
        auto* edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("d MMM yyyy"));
        edit->setMinimumDate(QDate(100, 1, 1));
        return edit;
    };
    DateTimePicker1 = picker(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = picker(QStringLiteral("DateTimePicker2"));
    CheckBoxLink = new QCheckBox(tr("link"), this);
    CheckBoxLink->setObjectName(QStringLiteral("CheckBoxLink"));
    // Linking is on from the start, so the calendar and the pickers follow each other until the
    // box is cleared.
    CheckBoxLink->setChecked(true);
    const auto box = [this](const QString& name, bool readOnly) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(readOnly);
        return edit;
    };
    EditJulian1 = box(QStringLiteral("EditJulian1"), false);
    EditJulian1->setToolTip(tr("Type a Julian day number and double click to go to its date"));
    // This is the only editable box. QLineEdit has no double-click signal, so eventFilter catches
    // the double click that triggers EditJulian1DblClick.
    EditJulian1->installEventFilter(this);
    // The remaining boxes are read-only because RefreshBoxes rewrites them after every change.
    EditJulian2 = box(QStringLiteral("EditJulian2"), true);
    EditDayCount = box(QStringLiteral("EditDayCount"), true);
    EditJulianDayInYear = box(QStringLiteral("EditJulianDayInYear"), true);

    auto* form = new QFormLayout;
    form->addRow(CheckBoxLink);
    form->addRow(tr("First date"), DateTimePicker1);
    form->addRow(tr("Julian"), EditJulian1);
    form->addRow(tr("Second date"), DateTimePicker2);
    form->addRow(tr("Julian"), EditJulian2);
    form->addRow(tr("Day Count"), EditDayCount);
    form->addRow(tr("Julian Day in Year"), EditJulianDayInYear);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(MonthCalendar1, 0, Qt::AlignTop);
    form->setAlignment(Qt::AlignTop);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &DatesPage::MonthCalendar1Click);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &DatesPage::DateTimePicker1Change);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &DatesPage::DateTimePicker2Change);
    RefreshBoxes();
}

void DatesPage::MonthCalendar1Click(const QDate& date)
{
    // While unlinked, a calendar click changes nothing, not even the boxes.
    if (!CheckBoxLink->isChecked()) return;
    // Setting a picker's date fires its dateChanged handler. The flag keeps those handlers from
    // writing the picker's date back into the calendar's selection while the click is being
    // handled.
    fromCalendar_ = true;
    // The calendar selects one day; Shift+click moves only the end of the range.
    if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) DateTimePicker1->setDate(date);
    DateTimePicker2->setDate(date);
    fromCalendar_ = false;
    // dateChanged is not emitted when a picker already holds the clicked date, so this call
    // refreshes the boxes in that case too.
    RefreshBoxes();
}

void DatesPage::DateTimePicker1Change()
{
    // When unlinked, a picker change only refreshes the boxes and leaves the calendar's selection
    // alone.
    if (CheckBoxLink->isChecked() && !fromCalendar_) MonthCalendar1->setSelectedDate(DateTimePicker1->date());
    RefreshBoxes();
}

void DatesPage::DateTimePicker2Change()
{
    if (CheckBoxLink->isChecked() && !fromCalendar_) MonthCalendar1->setSelectedDate(DateTimePicker2->date());
    RefreshBoxes();
}

void DatesPage::RefreshBoxes()
{
    const QDate first = DateTimePicker1->date();
    const long one = NumberOf(first);
    const long two = NumberOf(DateTimePicker2->date());
    EditJulian1->setText(QString::number(one));
    EditJulian2->setText(QString::number(two));
    // std::labs keeps the count positive whichever picker is later: Julian numbers 90 and 100 give
    // 10 either way.
    EditDayCount->setText(QString::number(std::labs(two - one)));
    // The day of the year always comes from the first date only.
    EditJulianDayInYear->setText(QString::number(DayOfYear({first.year(), first.month(), first.day()})));
}

void DatesPage::EditJulian1DblClick()
{
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 42 " reads as 42.
    long number = EditJulian1->text().trimmed().toLong(&ok);
    // Text that is not a whole number falls back to Julian day 1.
    if (!ok) number = 1;
    const CalendarDate date = DateOfJulianDay(number);
    const QDate chosen(date.year, date.month, date.day);
    // A conversion QDate cannot hold leaves the picker unchanged.
    if (chosen.isValid()) DateTimePicker1->setDate(chosen);
    // This rewrites EditJulian1 with the picker's number even when the picker did not move. Typed
    // text that was refused is therefore replaced by the current first date's number.
    RefreshBoxes();
}

bool DatesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditJulian1 && event->type() == QEvent::MouseButtonDblClick) {
        EditJulian1DblClick();
        // Returning true consumes the double click, so the line edit does not also act on it.
        return true;
    }
    // All other events, and all other watched objects, go to the base class.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::ui
