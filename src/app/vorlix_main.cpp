// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <memory>

#include "core/util/Version.h"
#include "ui/common/AutoAnswerDialogs.h"
#include "ui/common/QtDialogs.h"
#include "ui/common/QtText.h"
#include "ui/dbbrowser/TDBForm.h"
#include "ui/grids/TLattixForm.h"
#include "ui/workspace/TCSVMainForm.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorlix [--screenshot FILE.png] [DATABASE | FILE.sql] [/fixdtm] [/close]\n"
    "       vorlix --tessel [FILE | /header | /clipboard | /last] [--page \"CAPTION\"] [--screenshot FILE.png]\n";

/// Removes `option` and the value after it from `parameters`; false when the value is missing.
bool TakeOption(QStringList& parameters, const QString& option, QString& value)
{
    const qsizetype at = parameters.indexOf(option);
    if (at < 0) return true;
    if (at + 1 >= parameters.size()) return false;
    value = parameters.at(at + 1);
    parameters.remove(at, 2);
    return true;
}

/// Saves a picture of `window` once `started` has been signalled, then ends the program.
template <class Window, class Signal>
void ScreenshotWhenStarted(Window& window, Signal started, const QString& screenshot)
{
    QObject::connect(&window, started, &window, [&window, screenshot] {
        // One more turn of the event loop so that the layouts and the grids have settled.
        QTimer::singleShot(0, &window, [&window, screenshot] {
            QSaveFile file(screenshot);
            QImageWriter writer(&file, "png");
            const bool saved =
                file.open(QIODevice::WriteOnly) && writer.write(window.grab().toImage()) && file.commit();
            if (!saved) {
                std::fprintf(stderr, "vorlix: cannot write the screenshot %s: %s\n", qPrintable(screenshot),
                             qPrintable(file.errorString().isEmpty() ? writer.errorString() : file.errorString()));
            }
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

}  // namespace

// vorlix [--screenshot FILE.png] [DATABASE | FILE.sql] [/fixdtm] [/close]
// vorlix --tessel [FILE | /header | /clipboard | /last] [--page "CAPTION"] [--screenshot FILE.png]
// vorlix --lattix GRID... [--page "Histogram+Colour Bar"] [--screenshot FILE.png]
//
// With --screenshot the window is saved as a PNG once it has shown and handled the rest of its command line, and
// the program ends (exit status 1 when the picture cannot be written). No dialog waits for a person in such a
// run: questions take their default answer and their text goes to stderr.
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

    QStringList parameters = QApplication::arguments().mid(1);
    QString screenshot;
    QString page;
    if (!TakeOption(parameters, QStringLiteral("--screenshot"), screenshot) ||
        !TakeOption(parameters, QStringLiteral("--page"), page)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const bool tessel = parameters.removeAll(QStringLiteral("--tessel")) > 0;
    const bool lattix = parameters.removeAll(QStringLiteral("--lattix")) > 0;
    if ((!page.isEmpty() && !tessel && !lattix) || (lattix && (tessel || parameters.isEmpty()))) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::unique_ptr<vorlix::ui::Dialogs> dialogs;
    vorlix::ui::QtDialogs* shown = nullptr;
    if (screenshot.isEmpty()) {
        auto qtDialogs = std::make_unique<vorlix::ui::QtDialogs>();
        shown = qtDialogs.get();
        dialogs = std::move(qtDialogs);
    } else {
        dialogs = std::make_unique<vorlix::ui::AutoAnswerDialogs>();
    }

    if (lattix) {
        vorlix::ui::TLattixForm window(*dialogs, parameters);
        if (shown != nullptr) shown->SetParent(&window);
        if (!page.isEmpty() && !window.ShowPage(page)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (!screenshot.isEmpty()) ScreenshotWhenStarted(window, &vorlix::ui::TLattixForm::Started, screenshot);
        window.show();
        return QApplication::exec();
    }
    if (tessel) {
        vorlix::ui::TCSVMainForm window(*dialogs, QString(), parameters);
        if (shown != nullptr) shown->SetParent(&window);
        window.SetStartPage(page);
        if (!screenshot.isEmpty()) ScreenshotWhenStarted(window, &vorlix::ui::TCSVMainForm::Started, screenshot);
        window.show();
        return QApplication::exec();
    }
    vorlix::ui::TDBForm window(*dialogs, parameters);
    if (shown != nullptr) shown->SetParent(&window);
    if (!screenshot.isEmpty()) ScreenshotWhenStarted(window, &vorlix::ui::TDBForm::Started, screenshot);
    window.show();
    return QApplication::exec();
}
