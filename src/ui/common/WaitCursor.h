// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

namespace vorlix::ui {

/// Shows the wait cursor for as long as the object lives: for the short waits a window still does on its own
/// thread (connecting to a database, writing one record). Long work runs as a BackgroundTask instead.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vorlix::ui
