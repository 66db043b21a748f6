// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "core/util/Progress.h"

namespace vorlix::ui {

class TaskProgress;
class TLattixForm;

/// The grid tools of the grid window: difference, ternary image, clipping by the overlay's polygons, trimming,
/// origin shift, separating by a class grid, splitting by a polygon attribute, a grid from a polygon attribute,
/// and station files. Questions are asked first; the work then runs in the background with progress and Cancel,
/// and the window shows the outputs afterwards.
class LattixTools : public QObject {
    Q_OBJECT

public:
    explicit LattixTools(TLattixForm& form);

    void Difference();
    void Ternary();
    void Clip(bool inside);
    /// Clips the selected grids and closes the window (the automatic clip run of "IP Auto Load").
    void AutoRunClip();
    /// "AutoRunIPCLip.IP" of the window's settings reads "true" (the program never writes it).
    static bool AutoRunClipSetting();
    void TrimCells();
    void ShiftOrigin();
    void SeparateByGrid();
    void SplitByPolygon();
    void GridFromPolygon();
    void StationFiles();

    /// What a tool's background work hands back.
    struct Outcome {
        QStringList written;  ///< file names of the outputs
        QString failure;      ///< the message of the first failure
    };

private:
    using Work = std::function<Outcome(TaskProgress&)>;
    /// Runs a tool's work; afterwards shows its failure, or the completion text in the status bar and the outputs
    /// in the file list, or closes the window when `closeAfterwards`.
    void Run(Work work, const QString& completion, bool closeAfterwards);
    void ClipGrids(bool inside, bool closeAfterwards);
    /// The overlay table the polygon tools need; false (with the message ending in `code`) when there is none.
    bool RequireOverlay(const QString& code);
    /// Asks before overwriting an existing output; false when the user cancels.
    bool ConfirmOverwrite(const QString& question, const QString& path);
    /// "Enter Polygon Attribute Index (starts at zero)"; -1 when cancelled or not a number.
    int AskAttributeIndex();
    bool IpAutoLoad() const;

    TLattixForm& form_;
};

}  // namespace vorlix::ui
