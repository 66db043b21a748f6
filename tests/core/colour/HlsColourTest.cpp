// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/colour/HlsColour.h"

namespace vorlix {
namespace {

TEST(HlsColour, ConvertsPrimariesAndGreys)
{
    EXPECT_EQ(ToHls(MakeColour(255, 0, 0)), (HlsColour{0, 120, 240}));
    EXPECT_EQ(ToHls(MakeColour(0, 255, 0)), (HlsColour{80, 120, 240}));
    EXPECT_EQ(ToHls(MakeColour(0, 0, 255)), (HlsColour{160, 120, 240}));
    EXPECT_EQ(ToHls(MakeColour(128, 128, 128)), (HlsColour{160, 120, 0}));
    EXPECT_EQ(FromHls({0, 120, 240}), MakeColour(255, 0, 0));
    EXPECT_EQ(FromHls({160, 240, 0}), MakeColour(255, 255, 255));
}

TEST(HlsColour, LightnessReplacedAsTheWorkspaceTintsRoles)
{
    // The X role: pure green lightened to 190.
    EXPECT_EQ(WithLightness(MakeColour(0, 255, 0), 190), MakeColour(149, 255, 149));
    // The labels row: a grey keeps being grey.
    EXPECT_EQ(WithLightness(MakeColour(192, 192, 192), 190), MakeColour(201, 201, 201));
    // Lightness 0 and 240 are black and white whatever the hue.
    EXPECT_EQ(WithLightness(MakeColour(255, 255, 0), 0), MakeColour(0, 0, 0));
    EXPECT_EQ(WithLightness(MakeColour(255, 0, 255), 240), MakeColour(255, 255, 255));
    // Round trip of a mid colour stays within one step of each component.
    const Colour olive = MakeColour(128, 128, 0);
    const Colour back = FromHls(ToHls(olive));
    EXPECT_NEAR(RedOf(back), 128, 1);
    EXPECT_NEAR(GreenOf(back), 128, 1);
    EXPECT_EQ(BlueOf(back), 0);
}

}  // namespace
}  // namespace vorlix
