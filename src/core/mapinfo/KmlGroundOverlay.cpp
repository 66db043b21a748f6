// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/KmlGroundOverlay.h"

#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/util/TextEncoding.h"

namespace vorlix {
namespace {

// Converts the 8-bit text to UTF-8 first, then escapes &, < and >. Quotes pass unchanged, as the
// text only fills element content.
std::string XmlText(std::string_view eightBit)
{
    const std::string utf8 = EightBitToUtf8(eightBit);
    std::string escaped;
    escaped.reserve(utf8.size());
    // Multi-byte UTF-8 sequences never contain these ASCII bytes, so they pass through untouched.
    for (const char c : utf8) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string KmlGroundOverlay(const KmlOverlaySource& s)
{
    // Computed once and shared by all four corner conversions.
    const EllipsoidParams params = computeEllipsoidParams();
    // The corners run counter-clockwise from the lower left (SW, SE, NE, NW), the order
    // gx:LatLonQuad expects.
    const double corners[4][2] = {{s.xMin, s.yMin}, {s.xMax, s.yMin}, {s.xMax, s.yMax}, {s.xMin, s.yMax}};
    std::string coordinates = "\t\t\t";
    for (const auto& corner : corners) {
        const GeographicPoint p = gridToGeographic(params, corner[0], corner[1], s.zone);
        // Longitude comes before latitude, as KML coordinates are written, and each pair ends with
        // a space.
        coordinates += FormatFixed(p.longitude, 13, 17) + "," + FormatFixed(p.latitude, 13, 17) + " ";
    }
    std::string kml;
    kml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    kml +=
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
        "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n";
    kml += "<GroundOverlay>\n";
    kml += "\t<name>" + XmlText(s.overlayName) + "</name>\n";
    kml += "\t<Icon>\n";
    kml += "\t\t<href>" + XmlText(s.imageHref) + "</href>\n";
    kml += "\t\t<viewBoundScale>0.75</viewBoundScale>\n";
    kml += "\t</Icon>\n";
    kml += "\t<gx:LatLonQuad>\n";
    kml += "\t\t<coordinates>\n";
    // The corner list goes on one line, after the three-tab prefix it started with.
    kml += coordinates + "\n";
    kml += "\t\t</coordinates>\n";
    kml += "\t</gx:LatLonQuad>\n";
    kml += "</GroundOverlay>\n";
    kml += "</kml>\n";
    return kml;
}

std::filesystem::path KmlOverlayPath(const std::filesystem::path& layerPath)
{
    std::filesystem::path kml = layerPath;
    // Same folder and stem: "roads.tab" gives "roads.kml", and a path without an extension gains
    // ".kml".
    kml.replace_extension(".kml");
    return kml;
}

}  // namespace vorlix
