// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/colour/COLOURS.h"

namespace vorlix {

/// A colour in hue, lightness and saturation on the classic 0-240 scale (greys have hue 160).
struct HlsColour {
    int hue = 160;
    int lightness = 0;
    int saturation = 0;
    bool operator==(const HlsColour&) const = default;
};

/// The classic integer RGB to HLS conversion (0-240 scale).
HlsColour ToHls(Colour colour);
/// And back.
Colour FromHls(const HlsColour& hls);
/// `colour` with its HLS lightness replaced by `lightness` (0-240): how the workspace tints rows and roles.
Colour WithLightness(Colour colour, int lightness);

}  // namespace vorlix
