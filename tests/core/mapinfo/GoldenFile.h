// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// Golden files: the exact bytes a writer must produce, kept under tests/data/. Run a test executable with
// VORLIX_UPDATE_GOLDEN=1 in the environment to rewrite the golden files it compares against (then review the
// difference with git before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace vorlix::test {

inline void ExpectMatchesGolden(const std::string& actual, const std::string& relative)
{
    const std::filesystem::path golden = DataFile(relative);
    const char* update = std::getenv("VORLIX_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "golden file " << golden << " is missing (run with VORLIX_UPDATE_GOLDEN=1 to create it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "differs from golden file " << golden;
}

}  // namespace vorlix::test
