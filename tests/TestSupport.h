// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace vorlix::test {

/// A fixture file of our own, under tests/data/.
inline std::filesystem::path DataFile(const std::string& relative)
{
    return std::filesystem::path(VORLIX_TEST_DATA_DIR) / relative;
}

/// A public test file of a general library (kept outside the repository); empty when it is not there.
inline std::filesystem::path SharedTestFile(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path(VORLIX_SHARED_TESTDATA_DIR) / relative;
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : std::filesystem::path();
}

/// A fresh empty folder for one test, removed when the object goes away.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        static std::mt19937_64 generator{std::random_device{}()};
        for (;;) {
            path_ = std::filesystem::temp_directory_path() / ("vorlix-test-" + std::to_string(generator()));
            if (std::filesystem::create_directories(path_)) break;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace vorlix::test

/// Skips the current GoogleTest test with a clear message when a shared public test file is absent.
#define VORLIX_SHARED_FILE_OR_SKIP(var, relative)                                                          \
    const std::filesystem::path var = ::vorlix::test::SharedTestFile(relative);                            \
    if (var.empty()) GTEST_SKIP() << "shared test file " << (relative) << " not found under "              \
                                  << VORLIX_SHARED_TESTDATA_DIR << " (the public test data folder is absent)"
