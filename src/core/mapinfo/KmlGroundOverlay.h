// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlix {

/// The MGA extent of a map layer, the zone it lies in and the image it shows.
struct KmlOverlaySource {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int zone = 53;
    std::string overlayName;  ///< the image's base name; empty for a layer that is not an image
    std::string imageHref;    ///< the image's file name without folder; empty for a layer that is not an image
};

/// A Google Earth ground overlay whose gx:LatLonQuad corners are the four corners of the extent, each converted
/// from MGA to longitude and latitude on its own (corner 1 is (xMin, yMin), then anticlockwise). Lines end with
/// LF. Names are written as UTF-8 with the XML special characters escaped.
std::string KmlGroundOverlay(const KmlOverlaySource& source);

/// The overlay file of a layer: the layer's path with the extension ".kml".
std::filesystem::path KmlOverlayPath(const std::filesystem::path& layerPath);

}  // namespace vorlix
