// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QApplication>
#include <clocale>
#include <QMainWindow>

#include "core/util/Version.h"
#include "ui/common/QtText.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt adopts the user's locale for the C library; every file this program reads or writes uses "." in numbers,
    // so printf and friends must keep the C locale's number format.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Zelmar"));
    QApplication::setApplicationName(QStringLiteral("Vorlix"));
    // The application title; window captions carry their own text, so it is not a display name (Qt would append
    // a display name to every caption).
    application.setProperty("applicationTitle", vorlix::ui::ToQString(vorlix::ApplicationTitle()));
    QApplication::setApplicationVersion(vorlix::ui::ToQString(vorlix::VersionText("", 4)));

    QMainWindow window;
    window.setObjectName(QStringLiteral("DBForm"));
    window.setWindowTitle(vorlix::ui::ToQString("Vorlix: " + vorlix::VersionText()));
    window.resize(1182, 724);
    window.show();
    return QApplication::exec();
}
