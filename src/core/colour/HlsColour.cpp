// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/colour/HlsColour.h"

#include <algorithm>

namespace vorlix {
namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// The hue given to greys, where hue has no meaning: 160 on the 240 scale.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// The hue is wrapped into range once. The result rises from n1 to n2 over the first sixth (hue 0
// to 40), holds n2 up to 120, falls back to n1 by 160 and stays n1 after; adding kHlsMax / 12
// rounds each division.
int HueToRgb(int n1, int n2, int hue)
{
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

int ToComponent(int value)
{
    // Rescales 0..240 to 0..255 with rounding: 120 gives (30600 + 120) / 240 = 128.
    return std::clamp((value * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
}

}  // namespace

HlsColour ToHls(Colour colour)
{
    const int r = RedOf(colour);
    const int g = GreenOf(colour);
    const int b = BlueOf(colour);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    HlsColour hls;
    // Rounded mean of the largest and smallest components: white gives (510 * 240 + 255) / 510 =
    // 240.
    hls.lightness = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys keep saturation 0 and take the undefined hue.
    if (cMax == cMin) {
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int spread = cMax - cMin;
    // The saturation formula depends on which half of the lightness scale the colour lies in,
    // which keeps the divisor nonzero for every non-grey colour.
    if (hls.lightness <= kHlsMax / 2) {
        hls.saturation = (spread * kHlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    } else {
        const int rest = 2 * kRgbMax - cMax - cMin;
        hls.saturation = (spread * kHlsMax + rest / 2) / rest;
    }
    const auto delta = [&](int c) { return ((cMax - c) * (kHlsMax / 6) + spread / 2) / spread; };
    if (r == cMax) {
        hls.hue = delta(b) - delta(g);
    } else if (g == cMax) {
        hls.hue = kHlsMax / 3 + delta(r) - delta(b);
    } else {
        hls.hue = 2 * kHlsMax / 3 + delta(g) - delta(r);
    }
    // The red-sector formula can go negative, so the hue is wrapped back into 0..240.
    if (hls.hue < 0) hls.hue += kHlsMax;
    if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
    return hls;
}

Colour FromHls(const HlsColour& hls)
{
    if (hls.saturation == 0) {
        // With no saturation the colour is a grey taken straight from the lightness: lightness 120
        // gives 127.
        const int grey = std::clamp(hls.lightness * kRgbMax / kHlsMax, 0, kRgbMax);
        return MakeColour(grey, grey, grey);
    }
    const int l = hls.lightness;
    const int s = hls.saturation;
    const int magic2 =
        l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax : l + s - (l * s + kHlsMax / 2) / kHlsMax;
    const int magic1 = 2 * l - magic2;
    return MakeColour(ToComponent(HueToRgb(magic1, magic2, hls.hue + kHlsMax / 3)),
                      ToComponent(HueToRgb(magic1, magic2, hls.hue)),
                      ToComponent(HueToRgb(magic1, magic2, hls.hue - kHlsMax / 3)));
}

// Goes through ToHls, so a grey keeps saturation 0 and comes back as the grey of the new
// lightness.
Colour WithLightness(Colour colour, int lightness)
{
    HlsColour hls = ToHls(colour);
    hls.lightness = lightness;
    return FromHls(hls);
}

}  // namespace vorlix
