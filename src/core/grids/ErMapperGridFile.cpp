// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/ErMapperGridFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "core/grids/ErMapperHeader.h"
#include "core/grids/GridCellDecoder.h"
#include "core/table/TextMatch.h"
#include "core/util/FileChecks.h"
#include "core/util/FileSystem.h"
#include "core/util/Numbers.h"
#include "core/util/OwnedFile.h"

namespace vorlix {
namespace {

// Caps the header text at 1 MiB (1 << 20 bytes); the read loop refuses the file as soon as the
// text grows past this.
constexpr std::int64_t kMaxHeaderBytes = 1 << 20;

// Wraps every refusal in one message that names the header file, so callers get the same wording
// for each cause.
Status Refuse(const std::filesystem::path& path, const std::string& why)
{
    return Status::Error("Cannot read the grid \"" + path.string() + "\": " + why);
}

struct CellTypeName {
    const char* name;
    GridCellType type;
    int storageFormat;
};

// Maps the header's CellType names to decoder types. The third number follows the Geosoft
// storage-format codes: 0 for unsigned, 1 for signed, 2 for real.
constexpr CellTypeName kCellTypes[] = {
    {"IEEE4ByteReal", GridCellType::Float32, 2},    {"IEEE8ByteReal", GridCellType::Float64, 2},
    {"Signed8BitInteger", GridCellType::Int8, 1},   {"Unsigned8BitInteger", GridCellType::UInt8, 0},
    {"Signed16BitInteger", GridCellType::Int16, 1}, {"Unsigned16BitInteger", GridCellType::UInt16, 0},
    {"Signed32BitInteger", GridCellType::Int32, 1}, {"Unsigned32BitInteger", GridCellType::UInt32, 0},
};

const CellTypeName* FindCellType(std::string_view name)
{
    for (const CellTypeName& entry : kCellTypes) {
        // The match ignores case, so "ieee4bytereal" and "IEEE4ByteReal" find the same entry; an
        // unknown name gives nullptr.
        if (EqualsIgnoringCase(entry.name, name)) return &entry;
    }
    return nullptr;
}

std::filesystem::path DataFileOf(const std::filesystem::path& headerPath, const ErMapperHeader& header)
{
    // A DataFile value that is present and not empty wins. A relative name is taken from the
    // header's folder, so "grid" beside "/maps/grid.ers" becomes "/maps/grid".
    if (const auto named = header.Value("DatasetHeader.DataFile"); named && !named->empty()) {
        const std::filesystem::path file(*named);
        return file.is_absolute() ? file : headerPath.parent_path() / file;
    }
    std::filesystem::path data = headerPath;
    // Without a DataFile, "/maps/dem.ers" (or ".ERS") gives "/maps/dem". Any other extension
    // leaves the path unchanged.
    if (EqualsIgnoringCase(data.extension().string(), ".ers")) data.replace_extension();
    return data;
}

std::optional<int> PositiveInteger(const ErMapperHeader& header, std::string_view key)
{
    const auto text = header.Value(key);
    if (!text) return std::nullopt;
    const auto value = ParseDecimalInteger(*text);
    // Missing, unparsable, zero and negative values all give nothing, so callers can treat each of
    // them as absent.
    if (!value || *value <= 0) return std::nullopt;
    return *value;
}

}  // namespace

Result<GridRaster> ReadErMapperGrid(const std::filesystem::path& headerPath, std::int64_t maxCells)
{
    OwnedFile headerFile(OpenFileForReading(headerPath));
    // errno is read right after the failed open, before any other call can overwrite it.
    if (!headerFile)
        return Refuse(headerPath, std::string("the header cannot be opened (") + std::strerror(errno) + ").");
    std::string text;
    char buffer[8192];
    std::size_t n = 0;
    // Reads 8 KiB at a time and checks the cap after each append, so at most one chunk beyond the
    // cap is ever held.
    while ((n = std::fread(buffer, 1, sizeof buffer, headerFile.get())) > 0) {
        text.append(buffer, n);
        if (static_cast<std::int64_t>(text.size()) > kMaxHeaderBytes)
            return Refuse(headerPath, "it is not an ER Mapper header.");
    }
    // A NUL byte marks binary content, which is refused before the parser sees it.
    if (text.find('\0') != std::string::npos) return Refuse(headerPath, "it is not an ER Mapper header.");
    Result<ErMapperHeader> parsed = ErMapperHeader::Parse(text);
    if (!parsed) {
        const std::string why = "the header is damaged (" + parsed.message() + ").";
        const std::optional<std::int64_t> line = parsed.status().line();
        // Keeps the parser's line number on the status when it has one, so callers can point at
        // the damaged line.
        return line ? Status::ErrorAtLine(*line, Refuse(headerPath, why).message()) : Refuse(headerPath, why);
    }
    const ErMapperHeader& header = parsed.value();
    // Only raster headers have NrOfLines. Value matches by suffix, so the full dotted path or any
    // tail of it would find the key.
    if (!header.Value("DatasetHeader.RasterInfo.NrOfLines"))
        return Refuse(headerPath, "it is not an ER Mapper raster header.");

    if (const auto kind = header.Value("DatasetHeader.DataSetType"); kind && EqualsIgnoringCase(*kind, "Translated"))
        return Refuse(headerPath, "its cells are kept in another format (" +
                                      header.Value("DatasetHeader.DataFile").value_or("unknown") +
                                      ") that this program cannot read.");

    // The short paths also match "DatasetHeader.RasterInfo.…", because Value compares the trailing
    // parts after a dot.
    const auto columns = PositiveInteger(header, "RasterInfo.NrOfCellsPerLine");
    const auto rows = PositiveInteger(header, "RasterInfo.NrOfLines");
    if (!columns || !rows)
        return Refuse(headerPath, "its numbers of lines and cells per line are missing or not positive.");
    // The band count defaults to 1 when it is missing or not positive. It matters only for the
    // line stride, because only band 1 is decoded.
    const int bands = PositiveInteger(header, "RasterInfo.NrOfBands").value_or(1);
    const std::string cellTypeName = header.Value("RasterInfo.CellType").value_or("IEEE4ByteReal");
    const CellTypeName* cellType = FindCellType(cellTypeName);
    if (cellType == nullptr) return Refuse(headerPath, "its cell type " + cellTypeName + " is not supported.");
    // Number also reads degrees:minutes:seconds, so a geographic cell size such as "0:0:30" gives
    // 30/3600 ≈ 0.008333.
    const double dx = header.Number("RasterInfo.CellInfo.Xdimension").value_or(1.0);
    const double dy = header.Number("RasterInfo.CellInfo.Ydimension").value_or(1.0);
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx <= 0 || dy <= 0)
        return Refuse(headerPath, "its cell size is not a positive number.");
    const auto offsetText = header.Value("DatasetHeader.HeaderOffset");
    // An absent offset means 0. An offset that is present but unparsable becomes -1 and is refused
    // on the next line, as is a negative one.
    const std::int64_t headerOffset = offsetText ? ParseDecimalInteger64(*offsetText).value_or(-1) : 0;
    if (headerOffset < 0) return Refuse(headerPath, "its header offset is not a number.");
    // ER Mapper's own default is the byte order of the machines it began on: most significant byte first.
    const bool bigEndian =
        !EqualsIgnoringCase(header.Value("DatasetHeader.ByteOrder").value_or("MSBFirst"), "LSBFirst");

    // The product is taken in 64 bits, because 50000 x 50000 = 2.5e9 would overflow int. It is
    // checked against maxCells before anything is allocated.
    const std::int64_t cellCount = static_cast<std::int64_t>(*columns) * *rows;
    if (cellCount > maxCells) return Refuse(headerPath, "its size is not possible.");
    const std::size_t cellSize = CellTypeSize(cellType->type);
    const auto rowBytes = static_cast<std::int64_t>(*columns) * static_cast<std::int64_t>(cellSize);
    // Bands are interleaved by line: line 1 of every band, then line 2 of every band, ...
    const std::int64_t lineStride = rowBytes * bands;

    const std::filesystem::path dataPath = DataFileOf(headerPath, header);
    if (const std::optional<std::string> problem = InputFileProblem(dataPath))
        return Refuse(headerPath, "its data file \"" + dataPath.string() + "\" cannot be opened: " + *problem + ".");
    OwnedFile data(OpenFileForReading(dataPath));
    if (!data) return Refuse(headerPath, "its data file \"" + dataPath.string() + "\" cannot be opened.");
    const std::int64_t dataSize = SizeOfOpenFile(data.get());
    // This is the last byte of band 1's last line. Example: 100 Float32 columns, 3 bands, 50 rows,
    // offset 0 give rowBytes 400, stride 1200 and needed 1200*49 + 400 = 59200.
    const std::int64_t needed = headerOffset + lineStride * (*rows - 1) + rowBytes;
    if (dataSize < needed)
        return Refuse(headerPath, "its data file \"" + dataPath.string() + "\" is truncated: it holds " +
                                      std::to_string(dataSize) + " bytes where " + std::to_string(needed) +
                                      " are needed for " + std::to_string(*columns) + " x " + std::to_string(*rows) +
                                      " cells.");

    GridCellDecoding decoding;
    decoding.type = cellType->type;
    decoding.bigEndian = bigEndian;
    decoding.floatsAtOrBelowNullAreMissing = true;
    // When the header declares no NullCellValue, missingValue stays empty, and only the
    // real-valued threshold above marks cells as missing.
    const std::optional<double> declaredNull = header.Number("RasterInfo.NullCellValue");
    decoding.missingValue = declaredNull;

    GridRaster raster;
    try {
        // A bad_alloc from a huge but permitted size becomes a refusal instead of escaping.
        raster.cells.resize(static_cast<std::size_t>(cellCount));
    } catch (const std::bad_alloc&) {
        return Refuse(headerPath, "there is not enough memory for its cells.");
    }
    std::vector<char> raw(static_cast<std::size_t>(rowBytes));
    for (int fileRow = 0; fileRow < *rows; ++fileRow) {
        // Each seek lands on this line's copy of band 1; the other bands' bytes in the stride are
        // skipped.
        const std::int64_t at = headerOffset + lineStride * fileRow;
        if (!SeekFile(data.get(), at) || std::fread(raw.data(), 1, raw.size(), data.get()) != raw.size())
            return Refuse(headerPath, "its data file \"" + dataPath.string() + "\" cannot be read.");
        // File rows run from the north, so file row 0 lands in the last memory row. With 50 rows,
        // file row 0 goes to memory row 49.
        float* out =
            raster.cells.data() + static_cast<std::size_t>(*rows - 1 - fileRow) * static_cast<std::size_t>(*columns);
        DecodeGridCells(raw.data(), static_cast<std::size_t>(*columns), decoding, out);
    }

    // The registration coordinate is the top-left corner of the registration cell (0, 0 unless given).
    const auto firstNumber = [&](std::initializer_list<std::string_view> keys) {
        // The first key that holds a number wins, in the order given. If none does, the coordinate
        // is 0.
        for (std::string_view key : keys) {
            if (const auto value = header.Number(key)) return *value;
        }
        return 0.0;
    };
    const double registrationX =
        firstNumber({"RegistrationCoord.Eastings", "RegistrationCoord.Longitude", "RegistrationCoord.MetersX"});
    const double registrationY =
        firstNumber({"RegistrationCoord.Northings", "RegistrationCoord.Latitude", "RegistrationCoord.MetersY"});
    const double cellX = header.Number("RasterInfo.RegistrationCellX").value_or(0.0);
    const double cellY = header.Number("RasterInfo.RegistrationCellY").value_or(0.0);
    // Moves from the registration cell's corner back to the grid's top-left corner. Example:
    // Eastings 500000, RegistrationCellX 2 and dx 25 give left 499950.
    const double left = registrationX - cellX * dx;
    const double top = registrationY + cellY * dy;

    GridHeader& h = raster.header;
    h.SetInMemoryLayout();
    h.NE = *columns;
    h.NV = *rows;
    h.DE = dx;
    h.DV = dy;
    // X0 and Y0 are cell centres: the first column and the southern row. Example: top 7000000, 100
    // rows and dy 25 give Y0 = 7000000 - 2500 + 12.5 = 6997512.5.
    h.X0 = left + dx / 2.0;
    h.Y0 = top - *rows * dy + dy / 2.0;
    // No value range is taken from the header, so both ends are left at the null marker.
    h.IZMIN = h.IZMAX = kGridNull;
    raster.nullValue =
        declaredNull && std::fabs(*declaredNull) <= 3.4e38 ? static_cast<float>(*declaredNull) : kGridNull;
    // In the slots where the Geosoft reader stores KX, ZBASE and ZMULT, this writes 1, 0 and 1;
    // the storage format comes from kCellTypes.
    raster.source = {"ER Mapper", static_cast<int>(cellSize), cellType->storageFormat, 1, 0.0, 1.0, dataPath};
    return raster;
}

}  // namespace vorlix
