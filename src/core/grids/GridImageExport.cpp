// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridImageExport.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <algorithm>
#include <memory>

#include "core/mapinfo/MapInfoTextHeaders.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileSystem.h"
#include "core/util/NumberText.h"

namespace vorlix {
namespace {

// Extensions match whatever their case, so ".PNG" and ".Jpeg" are accepted; any other extension
// gives nullptr, which WriteRgbaImage turns into its error.
const char* DriverFor(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    if (EqualsIgnoringCase(extension, ".png")) return "PNG";
    if (EqualsIgnoringCase(extension, ".jpg") || EqualsIgnoringCase(extension, ".jpeg")) return "JPEG";
    if (EqualsIgnoringCase(extension, ".bmp")) return "BMP";
    return nullptr;
}

// Pixel size and picture size along each axis.
struct PictureGeometry {
    // Ground size of one picture pixel, after dividing the cell size by the scale.
    double pixelX, pixelY;
    // Picture size in pixels, after multiplying the cell counts by the scale.
    int width, height;
    // The grid's west and north edges, so the picture's top-left corner sits on the grid's
    // top-left edge corner.
    double left, top;

    // The centre of the top-left pixel, where the registration files place the picture.
    double FirstPixelX() const { return left + pixelX / 2; }
    // Y is subtracted because rows run south from the top edge.
    double FirstPixelY() const { return top - pixelY / 2; }
};

// A scale below 1 is raised to 1. With DE 25, NE 100 and scale 4, pixels are 6.25 wide and the
// picture is 400 pixels across.
PictureGeometry GeometryOf(const GridDataDB& grid, int scale)
{
    const GridHeader& h = grid.Header();
    scale = std::max(scale, 1);
    const GridExtents& e = grid.Extents();
    return {h.DE / scale, h.DV / scale, h.NE * scale, h.NV * scale, e.edgeMinX, e.edgeMaxY};
}

// Only the last extension is replaced, so "survey.png" gives "survey.bmpw".
std::filesystem::path Sibling(const std::filesystem::path& imagePath, const char* extension)
{
    return imagePath.parent_path() / (imagePath.stem().string() + extension);
}

}  // namespace

Status WriteRgbaImage(const RgbaImage& image, const std::filesystem::path& path)
{
    const char* driverName = DriverFor(path);
    // Drivers must be registered before the manager can find them by name.
    GDALAllRegister();
    GDALDriver* driver = driverName != nullptr ? GetGDALDriverManager()->GetDriverByName(driverName) : nullptr;
    // The in-memory source dataset lets GDAL copy the pixels into any of the three formats with
    // CreateCopy.
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    if (driver == nullptr || memory == nullptr || image.width <= 0 || image.height <= 0)
        return Status::Error("Unable to save image!");
    // Three byte bands, so the top byte of each pixel is never written.
    std::unique_ptr<GDALDataset> source(memory->Create("", image.width, image.height, 3, GDT_Byte, nullptr));
    if (!source) return Status::Error("Unable to save image!");
    std::vector<std::uint8_t> band(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int b = 0; b < 3; ++b) {
        // Band b takes byte b of each pixel, low byte first. A pixel 0x00332211 gives 0x11, 0x22
        // and 0x33 to bands 1, 2 and 3.
        for (std::size_t i = 0; i < band.size(); ++i) band[i] = static_cast<std::uint8_t>(image.pixels[i] >> (8 * b));
        if (source->GetRasterBand(b + 1)->RasterIO(GF_Write, 0, 0, image.width, image.height, band.data(), image.width,
                                                   image.height, GDT_Byte, 0, 0) != CE_None)
            return Status::Error("Unable to save image!");
    }
    // Encoded in memory and written with the atomic writer, so that no temporary file of the size of the picture
    // is left beside the target when the run is killed mid-way.
    const std::string memoryName = "/vsimem/vorlix-image-" + RandomFileSuffix() + path.extension().string();
    // Stops GDAL from writing an .aux.xml side file for the in-memory copy. The option is
    // thread-local and is cleared again just below.
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", "NO");
    std::unique_ptr<GDALDataset> written(
        driver->CreateCopy(memoryName.c_str(), source.get(), FALSE, nullptr, nullptr, nullptr));
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", nullptr);
    const bool ok = written != nullptr;
    // Closing the dataset makes the driver finish writing its bytes into the memory file before
    // the buffer is taken.
    written.reset();
    vsi_l_offset length = 0;
    // TRUE hands the buffer over to this code, which is why it is released with CPLFree after the
    // write.
    GByte* bytes = ok ? VSIGetMemFileBuffer(memoryName.c_str(), &length, TRUE) : nullptr;
    // Unlinking removes only the memory file's name, because the buffer has already been taken
    // over.
    VSIUnlink(memoryName.c_str());
    if (bytes == nullptr) return Status::Error("Unable to save image!");
    const Status saved = WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
    CPLFree(bytes);
    if (!saved) return Status::Error("Unable to save image!");
    return Status::Ok();
}

// Keep this list in step with SaveGridImage, which writes the same siblings in the same order.
std::vector<std::filesystem::path> GridImageFiles(const std::filesystem::path& imagePath)
{
    return {imagePath, Sibling(imagePath, ".bmpw"), Sibling(imagePath, ".hdr"), Sibling(imagePath, ".tab")};
}

// The bounds are the grid's edges rather than its cell centres, each written with six decimals.
std::string GridNonEarthCoordSys(const GridDataDB& grid)
{
    const GridExtents& e = grid.Extents();
    return FormatText("CoordSys NonEarth Units \"m\" Bounds (%.6f, %.6f) (%.6f, %.6f)", e.edgeMinX, e.edgeMinY,
                      e.edgeMaxX, e.edgeMaxY);
}

// The six lines are pixel X size, two zero rotations, negated pixel Y size, then the centre of the
// top-left pixel. With pixelX 6.25 and left 1000, the fifth line is 1003.125.
std::string GridWorldFileText(const GridDataDB& grid, int scale)
{
    const PictureGeometry g = GeometryOf(grid, scale);
    return FormatText(" %f\r\n0\r\n0\r\n-%f\r\n %f\r\n %f", g.pixelX, g.pixelY, g.FirstPixelX(), g.FirstPixelY());
}

// Positions and sizes are rounded to whole metres by %.0f, so a 6.25 m pixel is written as 6.
std::string GridBilHeaderText(const GridDataDB& grid, int scale)
{
    const PictureGeometry g = GeometryOf(grid, scale);
    std::string text;
    const auto line = [&](const std::string& l) { text += l + "\r\n"; };
    line("DELTA_X_ORIGIN    0.0 M");
    line("DELTA_Y_ORIGIN    0.0 M");
    line("MAPUNITS          METERS");
    line(FormatText("ULXMAP            %.0f M", g.FirstPixelX()));
    line(FormatText("ULYMAP            %.0f M", g.FirstPixelY()));
    line(FormatText("XDIM              %.0f M", g.pixelX));
    line(FormatText("YDIM              %.0f M", g.pixelY));
    line(FormatText("NCOLS             %d", g.width));
    line(FormatText("NROWS             %d", g.height));
    line("NBANDS             3");
    line("!");
    line("NW_X_PIXEL        1");
    line("NW_Y_PIXEL        1");
    line(FormatText("NE_X_PIXEL        %d", g.width));
    line("NE_Y_PIXEL        1");
    line("SW_X_PIXEL        1");
    line(FormatText("SW_Y_PIXEL        %d", g.height));
    line(FormatText("SE_X_PIXEL        %d", g.width));
    line(FormatText("SE_Y_PIXEL        %d", g.height));
    line("!");
    line("NBITS             8");
    line("BYTEORDER         I");
    line("SKIPBYTES         0");
    line("RECORDSKIPBYTES   0");
    line(FormatText("BANDROWBYTES      %d", g.width));
    // Each row holds the three bands one after another, so a row spans three times the width in
    // bytes.
    line(FormatText("TOTALROWBYTES     %d", 3 * g.width));
    line("LAYOUT            BIL");
    line("!");
    line("BAND_RGB          1 2 3");
    line("!");
    line("PRE_PROCESSING_LEVEL \"2A\"");
    line("!");
    return text;
}

// Files are written in order: picture, world file, BIL header, raster table. The first failure
// returns that file's path, and the files already written stay. On success the raster table's path
// is returned.
GridImageExport SaveGridImage(const GridDataDB& grid, const GridPicture& picture,
                              const std::filesystem::path& imagePath, std::string_view coordSys)
{
    const auto fail = [](const std::filesystem::path& file) {
        return GridImageExport{Status::Error("Unable to save image!"), file};
    };
    if (!WriteRgbaImage(picture.image, imagePath)) return fail(imagePath);

    const std::filesystem::path world = Sibling(imagePath, ".bmpw");
    if (!WriteFileAtomically(world, GridWorldFileText(grid, picture.scale))) return fail(world);
    const std::filesystem::path bil = Sibling(imagePath, ".hdr");
    if (!WriteFileAtomically(bil, GridBilHeaderText(grid, picture.scale))) return fail(bil);

    const PictureGeometry g = GeometryOf(grid, picture.scale);
    const GridExtents& e = grid.Extents();
    // Registers the picture file name against the grid's top-left, top-right and bottom-left edge
    // corners, with the picture's pixel width and height.
    const std::string raster =
        GridRasterHeader(imagePath.filename().string(), {e.edgeMinX, e.edgeMaxY}, {e.edgeMaxX, e.edgeMaxY}, g.width,
                         {e.edgeMinX, e.edgeMinY}, g.height, coordSys);
    const std::filesystem::path tab = Sibling(imagePath, ".tab");
    if (!WriteFileAtomically(tab, raster)) return fail(tab);
    return {Status::Ok(), tab};
}

}  // namespace vorlix
