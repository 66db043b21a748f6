// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GeosoftGridFile.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/grids/GridCellDecoder.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/ByteOrder.h"
#include "core/util/FileSystem.h"
#include "core/util/OwnedFile.h"

namespace vorlix {
namespace {

// The header takes 512 bytes. Uncompressed cells start right after it, and so does the compressed
// block table.
constexpr std::size_t kHeaderSize = 512;
// An ES above this marks a compressed grid, and the element size is ES minus 1024. ES 1028 means
// compressed 4-byte elements.
constexpr int kCompressedFlag = 1024;
// zlib cannot shrink data by more than about 1032:1; a compressed grid claiming more cells than that is damaged.
constexpr std::int64_t kMaxCompressionRatio = 1100;

std::string Name(const std::filesystem::path& path)
{
    return path.string();
}

Status Refuse(const std::filesystem::path& path, const std::string& why)
{
    return Status::Error("Cannot read the grid \"" + Name(path) + "\": " + why);
}

// SF 0 means unsigned; any other SF gives signed integers, except that SF 2 with 4 or 8 bytes
// means real. Sizes other than 1, 2, 4 and 8 give nothing.
std::optional<GridCellType> CellTypeOf(int elementSize, int storageFormat)
{
    switch (elementSize) {
        case 1:
            return storageFormat == 0 ? GridCellType::UInt8 : GridCellType::Int8;
        case 2:
            return storageFormat == 0 ? GridCellType::UInt16 : GridCellType::Int16;
        case 4:
            if (storageFormat == 2) return GridCellType::Float32;
            return storageFormat == 0 ? GridCellType::UInt32 : GridCellType::Int32;
        case 8:
            if (storageFormat == 2) return GridCellType::Float64;
            return storageFormat == 0 ? GridCellType::UInt64 : GridCellType::Int64;
        default:
            return std::nullopt;
    }
}

std::string SignatureOfOtherFormat(std::span<const char> start)
{
    // Looks only at the first four bytes. A file shorter than four bytes never matches, and no
    // match returns an empty string.
    const std::string_view text(start.data(), std::min<std::size_t>(start.size(), 4));
    if (text == "DSRB") return "it is a Surfer 7 grid, not a Geosoft grid";
    if (text == "DSBB") return "it is a Surfer 6 binary grid, not a Geosoft grid";
    if (text == "DSAA") return "it is a Surfer text grid, not a Geosoft grid";
    if (text == "CDF\x01" || text == "CDF\x02" || text == "\x89HDF") return "it is a netCDF grid, not a Geosoft grid";
    return {};
}

// Reads exactly `size` bytes at `offset`; false on a short read.
bool ReadAt(std::FILE* file, std::int64_t offset, char* buffer, std::size_t size)
{
    if (!SeekFile(file, offset)) return false;
    return std::fread(buffer, 1, size, file) == size;
}

// Calls `visit(offset, field)` for every field of the header in the order and at the byte offsets the file
// lays them out; reading and writing the header both walk this one list. The bytes after IZMAX are written
// as zeros and ignored when read.
template <class Header, class Visit>
void ForEachHeaderField(Header& h, Visit&& visit)
{
    // The gaps between offsets give the widths: DE to ROT and the Z scales are 8 bytes, LABEL is
    // 48 and MAPNO is 16. The visitor gets each field by reference, so one lambda can read or
    // write it.
    visit(0, h.ES);
    visit(4, h.SF);
    visit(8, h.NE);
    visit(12, h.NV);
    visit(16, h.KX);
    visit(20, h.DE);
    visit(28, h.DV);
    visit(36, h.X0);
    visit(44, h.Y0);
    visit(52, h.ROT);
    visit(60, h.ZBASE);
    visit(68, h.ZMULT);
    visit(76, h.LABEL);
    visit(124, h.MAPNO);
    visit(140, h.PROJ);
    visit(144, h.UNITX);
    visit(148, h.UNITY);
    visit(152, h.UNITZ);
    visit(156, h.NVPTS);
    visit(160, h.IZMIN);
    visit(164, h.IZMAX);
}

// The stored minimum and maximum (offsets 160 and 164), scaled as the cells are; nothing when the file has none.
// Each is held in the grid's own element type, in the first bytes of its four-byte slot for integer grids (the rest
// of the slot keeps whatever was there); real-valued grids hold them as float32. A dummy means "not calculated".
std::optional<std::pair<float, float>> StoredRange(const std::array<char, kHeaderSize>& bytes,
                                                   const GridCellDecoding& decoding, int elementSize)
{
    GridCellDecoding rangeDecoding = decoding;
    const bool integer = decoding.type != GridCellType::Float32 && decoding.type != GridCellType::Float64;
    // Integer grids of 8-byte elements cannot fit their range in a 4-byte slot, so they have none.
    // Real grids read the slots with default decoding.
    if (!integer || elementSize > 4) {
        rangeDecoding = GridCellDecoding{};  // float32, unscaled, -1e32 and below missing
        if (integer) return std::nullopt;
    }
    float low = kGridNull, high = kGridNull;
    DecodeGridCells(bytes.data() + 160, 1, rangeDecoding, &low);
    DecodeGridCells(bytes.data() + 164, 1, rangeDecoding, &high);
    // A slot still at the null marker, or holding a non-finite value, means no range; the caller
    // then stores 0 for both ends.
    if (low == kGridNull || high == kGridNull || !std::isfinite(low) || !std::isfinite(high)) return std::nullopt;
    return std::pair{low, high};
}

// Copies one stored vector into the cells: a row for KX = 1, a column for KX = -1.
void PlaceVector(const float* vector, int v, const GridHeader& stored, GridCells& cells)
{
    // Row order copies vector v to offset v*NE. Column order scatters it with the memory width NV.
    // With NE=3 and NV=4, element e=1 of vector v=2 goes to cell 1*4+2 = 6.
    if (stored.KX == 1) {
        std::memcpy(cells.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(stored.NE), vector,
                    static_cast<std::size_t>(stored.NE) * sizeof(float));
        return;
    }
    // Columns: vector v is column v of the grid, its element e is row e (from the south).
    const auto columns = static_cast<std::size_t>(stored.NV);
    for (int e = 0; e < stored.NE; ++e)
        cells[static_cast<std::size_t>(e) * columns + static_cast<std::size_t>(v)] = vector[e];
}

Status ReadUncompressed(std::FILE* file, const std::filesystem::path& path, const GridHeader& stored,
                        const GridCellDecoding& decoding, GridCells& cells)
{
    const std::size_t elementSize = CellTypeSize(decoding.type);
    const auto vectorLength = static_cast<std::size_t>(stored.NE);
    // Several vectors per read keep the number of calls low on large grids.
    const int vectorsPerRead =
        static_cast<int>(std::max<std::size_t>(1, (std::size_t{1} << 22) / (vectorLength * elementSize)));
    std::vector<char> raw(vectorLength * elementSize * static_cast<std::size_t>(std::min(vectorsPerRead, stored.NV)));
    // Only column order needs a scratch vector, because rows are decoded straight into place.
    std::vector<float> decoded(stored.KX == 1 ? 0 : vectorLength);
    // Uncompressed cells start right after the 512-byte header.
    if (!SeekFile(file, kHeaderSize)) return Refuse(path, "the file cannot be read.");
    for (int first = 0; first < stored.NV; first += vectorsPerRead) {
        const int count = std::min(vectorsPerRead, stored.NV - first);
        const std::size_t bytes = vectorLength * elementSize * static_cast<std::size_t>(count);
        if (std::fread(raw.data(), 1, bytes, file) != bytes)
            return Refuse(path, "the file ends before all " + std::to_string(stored.CellCount()) + " cells were read.");
        if (stored.KX == 1) {
            // Rows: decode straight into place.
            DecodeGridCells(raw.data(), vectorLength * static_cast<std::size_t>(count), decoding,
                            cells.data() + static_cast<std::size_t>(first) * vectorLength);
            continue;
        }
        for (int k = 0; k < count; ++k) {
            DecodeGridCells(raw.data() + static_cast<std::size_t>(k) * vectorLength * elementSize, vectorLength,
                            decoding, decoded.data());
            PlaceVector(decoded.data(), first + k, stored, cells);
        }
    }
    return Status::Ok();
}

Status ReadCompressed(std::FILE* file, std::int64_t fileSize, const std::filesystem::path& path,
                      const GridHeader& stored, const GridCellDecoding& decoding, GridCells& cells)
{
    // After the header: signature, compression type, block count and vectors per block (int32 each), then the
    // file offset of every block (int64) and its compressed size (int32). Each block starts with 16 bytes of its
    // own, followed by a zlib stream of whole vectors.
    char table[16];
    if (!ReadAt(file, kHeaderSize, table, sizeof table)) return Refuse(path, "the compression table is missing.");
    // Bytes 8–11 of the table hold the block count and bytes 12–15 the vectors per block; the
    // first eight bytes are not checked.
    const auto blocks = LoadLittleEndian<std::int32_t>(table + 8);
    const auto vectorsPerBlock = LoadLittleEndian<std::int32_t>(table + 12);
    // The blocks must cover every vector, and the 12 bytes per block of entries cannot exceed the
    // file size. Both checks come before the entry table is allocated.
    if (blocks <= 0 || vectorsPerBlock <= 0 || static_cast<std::int64_t>(blocks) * vectorsPerBlock < stored.NV ||
        static_cast<std::int64_t>(blocks) * 12 > fileSize)
        return Refuse(path, "its compression table is damaged.");
    std::vector<char> entries(static_cast<std::size_t>(blocks) * 12);
    if (!ReadAt(file, kHeaderSize + 16, entries.data(), entries.size()))
        return Refuse(path, "its compression table is damaged.");

    const std::size_t elementSize = CellTypeSize(decoding.type);
    const auto vectorLength = static_cast<std::size_t>(stored.NE);
    const std::size_t vectorBytes = vectorLength * elementSize;
    std::vector<char> compressed;
    std::vector<char> raw(vectorBytes * static_cast<std::size_t>(std::min(vectorsPerBlock, stored.NV)));
    std::vector<float> decoded(vectorLength);
    int vector = 0;
    for (int b = 0; b < blocks && vector < stored.NV; ++b) {
        // The entries hold all the 8-byte offsets first, then all the 4-byte sizes, so size b is
        // found after blocks*8 bytes.
        const auto offset = LoadLittleEndian<std::int64_t>(entries.data() + static_cast<std::size_t>(b) * 8);
        const auto size = LoadLittleEndian<std::int32_t>(entries.data() + static_cast<std::size_t>(blocks) * 8 +
                                                         static_cast<std::size_t>(b) * 4);
        // A block's size must exceed its own 16-byte prefix, and the whole block must lie inside
        // the file.
        if (offset < 0 || size <= 16 || offset + size > fileSize)
            return Refuse(path, "block " + std::to_string(b + 1) + " lies outside the file.");
        compressed.resize(static_cast<std::size_t>(size) - 16);
        if (!ReadAt(file, offset + 16, compressed.data(), compressed.size()))
            return Refuse(path, "block " + std::to_string(b + 1) + " cannot be read.");

        // The last block may hold fewer vectors. With NV 1000 and 64 per block, blocks 1–15 hold
        // 64 each and block 16 holds 40.
        const int vectorsHere = std::min(vectorsPerBlock, stored.NV - vector);
        const std::size_t expected = vectorBytes * static_cast<std::size_t>(vectorsHere);
        uLongf produced = static_cast<uLongf>(expected);
        const int result =
            uncompress(reinterpret_cast<Bytef*>(raw.data()), &produced,
                       reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
        // The output must fill the expected bytes exactly. A stream that is too long fails inside
        // uncompress, because the buffer is only sized for the expected count.
        if (result != Z_OK || produced != expected)
            return Refuse(path, "block " + std::to_string(b + 1) + " does not decompress to the cells it should hold.");
        for (int k = 0; k < vectorsHere; ++k) {
            DecodeGridCells(raw.data() + static_cast<std::size_t>(k) * vectorBytes, vectorLength, decoding,
                            decoded.data());
            PlaceVector(decoded.data(), vector + k, stored, cells);
        }
        vector += vectorsHere;
    }
    if (vector < stored.NV) return Refuse(path, "the file ends before all rows were read.");
    return Status::Ok();
}

}  // namespace

GridHeader ParseGeosoftHeader(std::span<const char> b)
{
    GridHeader h;
    // A span shorter than 512 bytes returns a default-constructed header.
    if (b.size() < kHeaderSize) return h;
    const char* p = b.data();
    ForEachHeaderField(h, [p](std::size_t at, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        // Numeric fields are read little-endian at their own width; character arrays are copied as
        // raw bytes.
        if constexpr (std::is_arithmetic_v<Field>) {
            field = LoadLittleEndian<Field>(p + at);
        } else {
            std::memcpy(field.data(), p + at, field.size());
        }
    });
    return h;
}

std::array<char, 512> FormatGeosoftHeader(const GridHeader& h)
{
    // The buffer is zeroed first, so gaps between fields and the bytes after IZMAX are written as
    // zeros.
    std::array<char, 512> b{};
    char* p = b.data();
    ForEachHeaderField(h, [p](std::size_t at, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_arithmetic_v<Field>) {
            StoreLittleEndian<Field>(p + at, field);
        } else {
            std::memcpy(p + at, field.data(), field.size());
        }
    });
    return b;
}

Result<GridRaster> ReadGeosoftGrid(const std::filesystem::path& path, std::int64_t maxCells)
{
    OwnedFile file(OpenFileForReading(path));
    if (!file) return Refuse(path, std::string("the file cannot be opened (") + std::strerror(errno) + ").");
    const std::int64_t fileSize = SizeOfOpenFile(file.get());
    std::array<char, kHeaderSize> headerBytes{};
    const std::size_t headerRead =
        fileSize < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(fileSize), kHeaderSize);
    if (!ReadAt(file.get(), 0, headerBytes.data(), headerRead)) return Refuse(path, "the file cannot be read.");
    // Other formats are recognised before the length check, so a short Surfer file gets a message
    // naming its format.
    if (const std::string other = SignatureOfOtherFormat(std::span<const char>(headerBytes.data(), headerRead));
        !other.empty())
        return Refuse(path, other + ".");
    if (fileSize < static_cast<std::int64_t>(kHeaderSize))
        return Refuse(path, "the file is too short to be a Geosoft grid.");

    const GridHeader stored = ParseGeosoftHeader(headerBytes);
    const bool compressed = stored.ES > kCompressedFlag;
    const int elementSize = compressed ? stored.ES - kCompressedFlag : stored.ES;
    if (stored.SF == 3) return Refuse(path, "colour grids are not supported.");
    const std::optional<GridCellType> type =
        stored.SF >= 0 && stored.SF <= 2 ? CellTypeOf(elementSize, stored.SF) : std::nullopt;
    // Real storage needs 4- or 8-byte elements; SF 2 with 1 or 2 bytes is refused here.
    if (!type || (stored.SF == 2 && elementSize < 4))
        return Refuse(path, "it is not a Geosoft grid (element size " + std::to_string(stored.ES) +
                                ", storage format " + std::to_string(stored.SF) + ").");
    if (stored.KX != 1 && stored.KX != -1)
        return Refuse(path, "its storage order KX=" + std::to_string(stored.KX) + " is not supported.");
    if (stored.NE <= 0 || stored.NV <= 0 || stored.CellCount() > maxCells)
        return Refuse(
            path, "its size " + std::to_string(stored.NE) + " x " + std::to_string(stored.NV) + " is not possible.");
    if (!std::isfinite(stored.DE) || !std::isfinite(stored.DV) || stored.DE <= 0 || stored.DV <= 0 ||
        !std::isfinite(stored.X0) || !std::isfinite(stored.Y0))
        return Refuse(path, "its cell size or origin is not a usable number.");

    // Check what the header declares against what the file holds before allocating anything.
    const std::int64_t cellBytes = stored.CellCount() * elementSize;
    const std::int64_t available = fileSize - static_cast<std::int64_t>(kHeaderSize);
    // An uncompressed file must hold every cell byte; extra bytes after the cells are allowed.
    if (!compressed && available < cellBytes)
        return Refuse(path, "the file is truncated: the header declares " + std::to_string(stored.NE) + " x " +
                                std::to_string(stored.NV) + " cells (" + std::to_string(cellBytes) +
                                " bytes) but the file holds " + std::to_string(available) + " bytes of cells.");
    // Compressed data is limited by kMaxCompressionRatio. 1000 bytes after the header allow at
    // most 1,100,000 cell bytes.
    if (compressed && cellBytes > available * kMaxCompressionRatio)
        return Refuse(path, "the header declares more cells than the compressed file can hold.");

    GridCellDecoding decoding;
    decoding.type = *type;
    // ZMULT and ZBASE go to the decoder, so the cells are held already scaled.
    decoding.divisor = stored.ZMULT;
    decoding.base = stored.ZBASE;
    // The missing value is the Geosoft dummy for the element type.
    decoding.missingValue = GeosoftDummyFor(*type);

    GridRaster raster;
    // The source record keeps the raw ES, including the compressed flag, along with the storage
    // order and scaling.
    raster.source = {"Geosoft", stored.ES, stored.SF, stored.KX, stored.ZBASE, stored.ZMULT, {}};
    try {
        raster.cells.resize(static_cast<std::size_t>(stored.CellCount()));
    } catch (const std::bad_alloc&) {
        return Refuse(path, "there is not enough memory for its " + std::to_string(stored.NE) + " x " +
                                std::to_string(stored.NV) + " cells.");
    }
    const Status read = compressed ? ReadCompressed(file.get(), fileSize, path, stored, decoding, raster.cells)
                                   : ReadUncompressed(file.get(), path, stored, decoding, raster.cells);
    if (!read) return read;

    // In memory: float32 rows from the south, values scaled.
    GridHeader& h = raster.header;
    h = stored;
    const std::optional<std::pair<float, float>> range = StoredRange(headerBytes, decoding, elementSize);
    // Without a stored range, both ends are set to 0.
    h.IZMIN = range ? range->first : 0.0f;
    h.IZMAX = range ? range->second : 0.0f;
    // Column-ordered vectors were placed with the width NV, so swapping the counts and the
    // spacings makes the header describe those rows.
    if (stored.KX == -1) {
        std::swap(h.NE, h.NV);
        std::swap(h.DE, h.DV);
    }
    h.SetInMemoryLayout();
    return raster;
}

Status WriteGeosoftGridFile(const std::filesystem::path& path, const GridHeader& header, std::span<const float> cells)
{
    // The cell count must match the header before anything is written, so a mismatch leaves any
    // existing file as it was.
    if (static_cast<std::int64_t>(cells.size()) != header.CellCount())
        return Status::Error("Cannot write the grid \"" + Name(path) + "\": it has " + std::to_string(cells.size()) +
                             " cells where its header declares " + std::to_string(header.CellCount()) + ".");
    GridHeader h = header;
    // Always writes the in-memory layout: float32 rows from the south, little-endian, with no
    // compression.
    h.SetInMemoryLayout();
    AtomicFileWriter writer(path);
    if (Status opened = writer.Open(); !opened) return opened;
    const std::array<char, 512> bytes = FormatGeosoftHeader(h);
    writer.Write(std::string_view(bytes.data(), bytes.size()));
    std::vector<char> chunk;
    // Converts 65536 cells (256 KiB) at a time, so no full copy of the grid is built.
    constexpr std::size_t kChunkCells = 1 << 16;
    for (std::size_t start = 0; start < cells.size(); start += kChunkCells) {
        const std::size_t n = std::min(kChunkCells, cells.size() - start);
        chunk.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i) StoreLittleEndian<float>(chunk.data() + i * 4, cells[start + i]);
        writer.Write(std::string_view(chunk.data(), chunk.size()));
    }
    // The file is only completed by Commit, and its status is the result.
    return writer.Commit();
}

}  // namespace vorlix
