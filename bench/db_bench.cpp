// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The database engine's two targets:
// - a full SELECT * of the largest public Access test table (Northwind's "Order Details", 2155 rows) into a
//   result grid, open included, against mdbtools' own mdb-export of the same table (process start included, as a
//   user would run it);
// - a 100,000-row SQLite table into a result grid, under 0.5 s.
// Also the blob-heavy "Employees" table (photos as OLE objects) and a join that needs the tables copied.
//
// The public Access files are read from ../shared/testdata beside the checkout, or from the folder named by the
// environment variable VORLIX_SHARED_TESTDATA_DIR; benchmarks that need them are skipped when absent.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/db/Connection.h"
#include "core/db/QueryRunner.h"

namespace {

using vorlix::db::Connection;
using vorlix::db::QueryRunner;

std::filesystem::path SharedFile(const std::string& relative)
{
    const char* folder = std::getenv("VORLIX_SHARED_TESTDATA_DIR");
    const std::filesystem::path root = folder ? std::filesystem::path(folder)
                                              : std::filesystem::path(VORLIX_SOURCE_DIR) / ".." / "shared" / "testdata";
    return root / relative;
}

const std::filesystem::path& Northwind()
{
    static const std::filesystem::path path = SharedFile("access/mdbtestdata/nwind.mdb");
    return path;
}

void SelectAllFromAccess(benchmark::State& state, const char* table)
{
    if (!std::filesystem::exists(Northwind())) {
        state.SkipWithError("nwind.mdb is not in the shared test data folder");
        return;
    }
    long long records = 0;
    for (auto _ : state) {
        auto connection = Connection::Open(Northwind());
        if (!connection) {
            state.SkipWithError(connection.message().c_str());
            return;
        }
        auto result = QueryRunner::RunSelect(**connection, std::string("SELECT * FROM [") + table + "]", {});
        if (!result) {
            state.SkipWithError(result.message().c_str());
            return;
        }
        records = result->recordCount;
        benchmark::DoNotOptimize(result->grid);
    }
    state.counters["records"] = static_cast<double>(records);
}

void BM_AccessSelectAll_OrderDetails(benchmark::State& state)
{
    SelectAllFromAccess(state, "Order Details");
}
BENCHMARK(BM_AccessSelectAll_OrderDetails)->Unit(benchmark::kMillisecond);

// mdbtools' own export of a table, with its process start, as a user would run it.
void ExportWithMdbtools(benchmark::State& state, const char* table)
{
    if (!std::filesystem::exists(Northwind())) {
        state.SkipWithError("nwind.mdb is not in the shared test data folder");
        return;
    }
    const std::string command = "mdb-export \"" + Northwind().string() + "\" \"" + table + "\" > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("mdb-export is not installed or failed");
            return;
        }
    }
}

void BM_MdbExport_OrderDetails(benchmark::State& state)
{
    ExportWithMdbtools(state, "Order Details");
}
BENCHMARK(BM_MdbExport_OrderDetails)->Unit(benchmark::kMillisecond);

void BM_AccessSelectAll_Employees(benchmark::State& state)
{
    SelectAllFromAccess(state, "Employees");
}
BENCHMARK(BM_AccessSelectAll_Employees)->Unit(benchmark::kMillisecond);

void BM_MdbExport_Employees(benchmark::State& state)
{
    ExportWithMdbtools(state, "Employees");
}
BENCHMARK(BM_MdbExport_Employees)->Unit(benchmark::kMillisecond);

// A three-table join: the tables are copied into SQLite on first use, so this is open + copy + join.
void BM_AccessJoin(benchmark::State& state)
{
    if (!std::filesystem::exists(Northwind())) {
        state.SkipWithError("nwind.mdb is not in the shared test data folder");
        return;
    }
    for (auto _ : state) {
        auto connection = Connection::Open(Northwind());
        auto result = QueryRunner::RunSelect(
            **connection,
            "SELECT c.CompanyName, o.OrderDate, p.ProductName, d.Quantity FROM ((Orders o INNER JOIN Customers c ON "
            "o.CustomerID = c.CustomerID) INNER JOIN [Order Details] d ON d.OrderID = o.OrderID) INNER JOIN Products p "
            "ON p.ProductID = d.ProductID",
            {});
        if (!result) {
            state.SkipWithError(result.message().c_str());
            return;
        }
        benchmark::DoNotOptimize(result->grid);
    }
}
BENCHMARK(BM_AccessJoin)->Unit(benchmark::kMillisecond);

// 100,000 survey records of eight columns: integers, coordinates, readings and a line name.
const std::filesystem::path& LargeSqliteDatabase()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "vorlix-db-bench-100k.sqlite";
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; BEGIN;"
                     "CREATE TABLE Readings (ID INTEGER PRIMARY KEY, Line VARCHAR(20), Station INTEGER, "
                     "Easting DOUBLE, Northing DOUBLE, Elevation DOUBLE, Reading DOUBLE, Flag BOOLEAN);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                     "INSERT INTO Readings SELECT i, 'L' || (1000 + i / 500), i % 500, 452000 + (i % 500) * 25.0, "
                     "7153000 + (i / 500) * 200.0, 320 + (i % 97) / 3.0, 1000.0 / (1 + i % 41), i % 2 FROM n;"
                     "COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

void BM_SqliteGrid100k(benchmark::State& state)
{
    auto connection = Connection::Open(LargeSqliteDatabase());
    if (!connection) {
        state.SkipWithError(connection.message().c_str());
        return;
    }
    for (auto _ : state) {
        auto result = QueryRunner::RunSelect(**connection, "SELECT * FROM Readings", {});
        if (!result || result->recordCount != 100000) {
            state.SkipWithError("the 100,000-row query failed");
            return;
        }
        benchmark::DoNotOptimize(result->grid);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SqliteGrid100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
