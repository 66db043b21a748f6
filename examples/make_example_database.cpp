// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Writes the example EM inversion database: a helicopter time-domain EM survey of six lines of fifty stations,
// with the tables an inversion program keeps (control records, initial layer models, stations, their location
// lookup, per-station inversion results with channel, reading and transmitter/receiver blobs, display settings).
// Every value is generated from a fixed seed, so each build writes the same file.
//
// Usage: make_example_database OUTPUT.sqlite
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 6;
constexpr int kStationsPerLine = 50;
constexpr int kModels = 5;
constexpr int kTimeWindows = 20;
// The ReadingData loops index `observed`, which is sized by kChannels, with kTimeWindows, so
// kTimeWindows must not exceed kChannels.
constexpr int kChannels = 20;

// A small deterministic generator (64-bit LCG) so the file is the same on every platform.
class Random {
public:
    // Advances the 64-bit state, keeps its top 53 bits (state_ >> 11) and divides by 2^53, so the
    // result lies in [0, 1) and each value is exact in a double.
    double Uniform()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    // Scales Uniform() onto [low, high); e.g. Between(5, 500) with a draw of 0.5 gives 5 + 495 *
    // 0.5 = 252.5.
    double Between(double low, double high) { return low + (high - low) * Uniform(); }

private:
    std::uint64_t state_ = 0x5EEDF00DULL;
};

// Narrows the value to a float and appends its four bytes least significant first, so the blob
// layout is little-endian whatever the host's byte order; every blob in the file is built from
// these 4-byte singles.
void AppendSingle(std::string& blob, double value)
{
    const auto single = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    for (int b = 0; b < 4; ++b) blob += static_cast<char>((bits >> (8 * b)) & 0xFF);
}

// Owns the connection and closes it in the destructor if still open; main nulls `db` after closing
// it by hand so it is not closed twice.
struct Database {
    sqlite3* db = nullptr;
    ~Database()
    {
        if (db) sqlite3_close(db);
    }
    // sqlite3_exec runs every semicolon-separated statement in `sql` in turn; on failure its own
    // message is printed if it gave one, else the connection's last error.
    bool Exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
        std::fprintf(stderr, "make_example_database: %s\n", error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return false;
    }
};

// Binds values by position and runs an INSERT.
class Insert {
public:
    // A failed prepare leaves statement_ null, which Run reports as a failure; finalizing a null
    // statement is harmless.
    Insert(sqlite3* db, const char* sql) : db_(db) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Insert() { sqlite3_finalize(statement_); }
    // Each bind takes the next parameter number (first is 1), so calls must follow the column
    // order of the VALUES list.
    Insert& Int(long long v)
    {
        sqlite3_bind_int64(statement_, ++index_, v);
        return *this;
    }
    Insert& Real(double v)
    {
        sqlite3_bind_double(statement_, ++index_, v);
        return *this;
    }
    Insert& Text(const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as names built in a
        // loop can be bound.
        sqlite3_bind_text(statement_, ++index_, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Insert& Blob(const std::string& v)
    {
        sqlite3_bind_blob(statement_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Run()
    {
        // Only SQLITE_DONE counts as success; the reset and index_ = 0 let the same prepared
        // statement take the next row.
        const bool ok = statement_ && sqlite3_step(statement_) == SQLITE_DONE;
        if (!ok) std::fprintf(stderr, "make_example_database: %s\n", sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
        index_ = 0;
        return ok;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

// The INSERTs give no column lists, so each table's column order here must match the order of the
// binds in the Write functions.
const char* kSchema = R"(
CREATE TABLE "Inversion Control" (
    "ID" INTEGER PRIMARY KEY, "Name" VARCHAR(50), "ModelID" INTEGER, "Iterations" INTEGER, "Smoothness" DOUBLE,
    "NumberTx" INTEGER, "NumberRx" INTEGER, "NumberTxRxPairs" INTEGER, "TxRxPairs" VARCHAR(50));
CREATE TABLE "Initial Inversion Models" (
    "ID" INTEGER PRIMARY KEY, "Name" VARCHAR(50), "NumLayers" INTEGER, "LayerDefs" BLOB);
CREATE TABLE "Stations Table" (
    "ID" INTEGER PRIMARY KEY, "Line" INTEGER, "Station" INTEGER, "Easting" DOUBLE, "Northing" DOUBLE,
    "Elevation" DOUBLE);
CREATE TABLE "Location Lookup Table" (
    "ID" INTEGER PRIMARY KEY, "Line" INTEGER, "Fiducial" DOUBLE, "Easting" DOUBLE, "Northing" DOUBLE,
    "Elevation" DOUBLE);
CREATE TABLE "Station Inversions" (
    "ID" INTEGER PRIMARY KEY, "StationID" INTEGER, "ControlID" INTEGER, "ModelID" INTEGER, "MaxChannels" INTEGER,
    "Channels" BLOB, "TimeWindows" INTEGER, "ReadingData" BLOB, "NumComponents" INTEGER, "TxStationConfig" BLOB,
    "RxStationConfig" BLOB, "DTM" DOUBLE, "HeliZ" DOUBLE, "Misfit" DOUBLE, "Converged" BOOLEAN,
    "InvertedOn" DATETIME);
CREATE TABLE "Database Display Settings" ("Name" VARCHAR(50), "Setting" VARCHAR(255));
)";

// Time-window centres of a typical helicopter TEM system, in milliseconds (logarithmically spaced).
double TimeCentre(int window)
{
    // Window 0 is 0.02 ms and each step multiplies by 10^0.15, so window 19 is 0.02 * 10^2.85,
    // about 14.2 ms.
    return 0.02 * std::pow(10.0, window * 0.15);
}
double TimeWidth(int window)
{
    // Width is 34% of the centre: 0.0068 ms for window 0.
    return TimeCentre(window) * 0.34;
}

bool WriteModels(sqlite3* db, Random& random)
{
    Insert insert(db, R"(INSERT INTO "Initial Inversion Models" VALUES (?, ?, ?, ?))");
    const char* names[kModels] = {"Half space 100 ohm-m", "Three layer conductor", "Five layer smooth",
                                  "Seven layer cover", "Ten layer smooth"};
    const int layers[kModels] = {1, 3, 5, 7, 10};
    for (int m = 0; m < kModels; ++m) {
        std::string blob;
        double depth = 0;
        // Each layer writes eight singles (32 bytes), so the ten-layer model's blob is 320 bytes.
        for (int l = 0; l < layers[m]; ++l) {
            const bool last = l == layers[m] - 1;
            // Thickness grows by 1.35 per layer, rounded to 0.1 m: 5.0, 6.8, 9.1, ...; the last
            // layer is a half-space with thickness 0 and thick_flag 0.
            const double thickness = last ? 0.0 : std::round(5.0 * std::pow(1.35, l) * 10.0) / 10.0;
            // The draw is taken for every layer, model 0 included, so every later random value in
            // the file depends on it; skipping it for model 0 would change all following data.
            const double drawn = std::round(random.Between(5.0, 500.0));
            const double resistivity = m == 0 ? 100.0 : drawn;
            // `depth` is the top of the layer: the sum of the thicknesses above it.
            AppendSingle(blob, depth);
            AppendSingle(blob, thickness);
            AppendSingle(blob, resistivity);
            AppendSingle(blob, 1.0);                 // relative permeability
            AppendSingle(blob, resistivity / 10.0);  // res_min
            AppendSingle(blob, resistivity * 10.0);  // res_max
            AppendSingle(blob, 1.0);                 // res_flag: free
            AppendSingle(blob, last ? 0.0 : 1.0);    // thick_flag
            depth += thickness;
        }
        if (!insert.Int(m + 1).Text(names[m]).Int(layers[m]).Blob(blob).Run()) return false;
    }
    return true;
}

bool WriteControls(sqlite3* db)
{
    Insert insert(db, R"(INSERT INTO "Inversion Control" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))");
    // Four runs: ModelID 1 to 4, Iterations 10, 15, 20, 25 and Smoothness 0.1 to 0.4.
    for (int c = 0; c < 4; ++c) {
        const std::string name = "Line inversion run " + std::to_string(c + 1);
        if (!insert.Int(c + 1)
                 .Text(name)
                 .Int(c % kModels + 1)
                 .Int(10 + 5 * c)
                 .Real(0.1 * (c + 1))
                 .Int(1)
                 .Int(1)
                 .Int(1)
                 .Text("1:1")
                 .Run())
            return false;
    }
    return true;
}

bool WriteStations(sqlite3* db, Random& random)
{
    Insert station(db, R"(INSERT INTO "Stations Table" VALUES (?, ?, ?, ?, ?, ?))");
    Insert location(db, R"(INSERT INTO "Location Lookup Table" VALUES (?, ?, ?, ?, ?, ?))");
    // Sixteen placeholders, one per "Station Inversions" column.
    Insert inversion(db, R"(INSERT INTO "Station Inversions" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    int id = 0;
    for (int line = 0; line < kLines; ++line) {
        // Line numbers run 1010, 1020, ... 1060; `id` runs 1 to 300 across all lines and is shared
        // by the three tables' rows for a station.
        const int lineNumber = 1010 + 10 * line;
        for (int s = 0; s < kStationsPerLine; ++s) {
            ++id;
            const double easting = 452000.0 + 25.0 * s + random.Between(-2.0, 2.0);
            const double northing = 7153000.0 + 200.0 * line + random.Between(-3.0, 3.0);
            // Ground elevation: a gentle ridge across the lines; helicopter sensor height 30 to 45 m.
            const double dtm =
                std::round((320.0 + 40.0 * std::sin(s / 8.0) + 6.0 * line + random.Between(-1, 1)) * 100) / 100;
            const double heliZ = std::round(random.Between(30.0, 45.0) * 100) / 100;
            // Elevation in the station and location tables is the sensor's altitude: ground plus
            // helicopter height.
            const double altitude = dtm + heliZ;
            if (!station.Int(id).Int(lineNumber).Int(s + 1).Real(easting).Real(northing).Real(altitude).Run())
                return false;
            // Fiducial is 1000 + 2.5 * id, e.g. 1002.5 for the first station.
            if (!location.Int(id)
                     .Int(lineNumber)
                     .Real(1000.0 + id * 2.5)
                     .Real(easting)
                     .Real(northing)
                     .Real(altitude)
                     .Run())
                return false;

            // Channels: n records of TimeCentre, TimeWidth, UseFlag, Weight, Obs, Model, %Diff, WeightDiff.
            const double amplitude = random.Between(200.0, 2000.0);
            const double decay = random.Between(1.2, 2.2);
            std::string channels;
            std::string readings;
            std::vector<double> observed(kChannels);
            for (int w = 0; w < kChannels; ++w) {
                const double t = TimeCentre(w);
                // A power-law decay from `amplitude` at window 0: window w is amplitude *
                // (TimeCentre(w) / 0.02)^-decay.
                observed[static_cast<std::size_t>(w)] = amplitude * std::pow(t / TimeCentre(0), -decay);
                const double obs = observed[static_cast<std::size_t>(w)];
                const double model = obs * (1.0 + random.Between(-0.05, 0.05));
                // `model` is within 5% of `obs`, so `diff` lies between -5 and 5 percent.
                const double diff = 100.0 * (model - obs) / obs;
                // All but the last two channels are always used; those two are used only while the
                // decayed observation stays above 0.05.
                const bool used = w < kChannels - 2 || obs > 0.05;
                // Eight singles per channel, so the Channels blob is 20 * 32 = 640 bytes.
                AppendSingle(channels, t);
                AppendSingle(channels, TimeWidth(w));
                AppendSingle(channels, used ? 1.0 : 0.0);
                AppendSingle(channels, 1.0);
                AppendSingle(channels, obs);
                AppendSingle(channels, model);
                AppendSingle(channels, diff);
                AppendSingle(channels, diff / 5.0);
            }
            // ReadingData: all time centres, then all widths, then all observations.
            for (int w = 0; w < kTimeWindows; ++w) AppendSingle(readings, TimeCentre(w));
            for (int w = 0; w < kTimeWindows; ++w) AppendSingle(readings, TimeWidth(w));
            for (int w = 0; w < kTimeWindows; ++w) AppendSingle(readings, observed[static_cast<std::size_t>(w)]);
            // Transmitter loop at the sensor; receiver coil 12.6 m behind and 2 m above it, with pitch and roll.
            std::string tx;
            std::string rx;
            const double pitch = random.Between(-4.0, 4.0);
            const double roll = random.Between(-3.0, 3.0);
            // Eight singles each: position x, y, z, then pitch, roll and three zeros; the receiver
            // shares the transmitter's pitch and roll.
            for (double v : {0.0, 0.0, heliZ, pitch, roll, 0.0, 0.0, 0.0}) AppendSingle(tx, v);
            for (double v : {-12.6, 0.0, heliZ + 2.0, pitch, roll, 0.0, 0.0, 0.0}) AppendSingle(rx, v);

            // Lines cycle through controls 1 to 4 (line index 4 goes back to 1), and the ModelID
            // is the next model up, 2 to 5.
            const int control = line % 4 + 1;
            // Misfit is kept to three decimals; a station counts as converged when it is below
            // 2.0.
            const double misfit = std::round(random.Between(0.6, 3.5) * 1000) / 1000;
            // Month, day and hour come from the line and station; minutes run 10 to 59 and seconds
            // are always 00.
            const std::string date = "2024-0" + std::to_string(3 + line % 3) + "-1" + std::to_string(line) + " 0" +
                                     std::to_string(8 + s % 2) + ":" + std::to_string(10 + s % 50) + ":00";
            if (!inversion.Int(id)
                     .Int(id)
                     .Int(control)
                     .Int(control % kModels + 1)
                     .Int(kChannels)
                     .Blob(channels)
                     .Int(kTimeWindows)
                     .Blob(readings)
                     .Int(1)
                     .Blob(tx)
                     .Blob(rx)
                     .Real(dtm)
                     .Real(heliZ)
                     .Real(misfit)
                     .Int(misfit < 2.0 ? 1 : 0)
                     .Text(date)
                     .Run())
                return false;
        }
    }
    return true;
}

bool WriteSettings(sqlite3* db)
{
    Insert insert(db, R"(INSERT INTO "Database Display Settings" VALUES (?, ?))");
    // The && chain stops at the first row that fails.
    return insert.Text("Units").Text("metres").Run() && insert.Text("ColourScale").Text("Rainbow").Run() &&
           insert.Text("Survey").Text("Example helicopter TEM survey").Run();
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage; 1 means a failure writing the file.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make_example_database OUTPUT.sqlite\n");
        return 2;
    }
    const std::string target = argv[1];
    // All writing goes to the ".partial" file and is renamed at the end, so the target never holds
    // half a database; any leftover partial file is removed first, since its existing tables would
    // make CREATE TABLE fail.
    const std::string temporary = target + ".partial";
    std::remove(temporary.c_str());
    {
        // The block's end runs the destructor, closing the connection before the rename.
        Database database;
        if (sqlite3_open(temporary.c_str(), &database.db) != SQLITE_OK) {
            std::fprintf(stderr, "make_example_database: cannot create %s\n", temporary.c_str());
            return 1;
        }
        Random random;
        // The journal is off and everything from the schema on runs in one transaction; a failure
        // anywhere skips COMMIT and the rest of the chain.
        const bool ok = database.Exec("PRAGMA journal_mode=OFF; BEGIN") && database.Exec(kSchema) &&
                        WriteModels(database.db, random) && WriteControls(database.db) &&
                        WriteStations(database.db, random) && WriteSettings(database.db) && database.Exec("COMMIT");
        if (!ok) {
            // Closed here so the file is released before it is removed; the null stops the
            // destructor closing it again.
            sqlite3_close(database.db);
            database.db = nullptr;
            std::remove(temporary.c_str());
            return 1;
        }
    }
    // If the rename fails, the partial file is removed and the target is left as it was.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "make_example_database: cannot write %s\n", target.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
