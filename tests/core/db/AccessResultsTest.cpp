// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Statements in the Access dialect over the public Northwind file, each answer worked out by hand from the stored
// values (skipped when the file is not there).
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "TestSupport.h"
#include "core/db/GridCsv.h"

namespace vorlix::db {
namespace {

struct AnswerCase {
    const char* sql;
    const char* firstRow;  // the first result row as CSV
};

class NorthwindAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NorthwindAnswer, IsTheOneAccessGives)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/mdbtestdata/nwind.mdb");
    auto connection = test::OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    const StringGrid grid = test::SelectGrid(*connection, GetParam().sql);
    ASSERT_GE(grid.RowCount(), 2) << GetParam().sql;
    EXPECT_EQ(GridCsvLine(grid, 1), GetParam().firstRow) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, NorthwindAnswer,
    ::testing::Values(
        // 12 / 7, not the integer division 1.
        AnswerCase{"SELECT Quantity / 7 FROM [Order Details] WHERE OrderID = 10248 AND ProductID = 11",
                   "1.71428571428571"},
        AnswerCase{"SELECT Quantity \\ 7 FROM [Order Details] WHERE OrderID = 10248 AND ProductID = 11", "1"},
        // + joins texts, and Null (ALFKI has no region) makes the whole Null; & treats Null as "".
        AnswerCase{"SELECT City + ', ' + Region, City & ', ' & Region FROM Customers WHERE CustomerID = 'LONEP'",
                   "\"Portland, OR\",\"Portland, OR\""},
        AnswerCase{"SELECT City + ', ' + Region, City & ', ' & Region FROM Customers WHERE CustomerID = 'ALFKI'",
                   ",\"Berlin, \""},
        // Order 10429: 13 x 40 = 520 and 35.1 x 35 x 0.75 = 921.375, which CCur(.../100)*100 makes 921.38.
        AnswerCase{"SELECT Subtotal FROM [Order Subtotals] WHERE OrderID = 10429", "1441.38"},
        // Money stays exact: 1.4 + 0.98 + 3.48.
        AnswerCase{"SELECT Sum(UnitPrice * 0.1) FROM [Order Details] WHERE OrderID = 10248", "5.86"},
        // Dates count in days: ordered 1994-08-04, shipped 1994-08-16.
        AnswerCase{"SELECT ShippedDate - OrderDate, OrderDate + 7, OrderDate - 4 FROM Orders WHERE OrderID = 10248",
                   "12,1994-08-11,1994-07-31"}));

INSTANTIATE_TEST_SUITE_P(
    YesNo, NorthwindAnswer,
    ::testing::Values(AnswerCase{"SELECT Sum(Discontinued), Count(*) FROM Products WHERE Discontinued = True", "-8,8"},
                      AnswerCase{"SELECT Count(*) FROM Products WHERE Discontinued = -1", "8"},
                      AnswerCase{"SELECT Count(*) FROM Products WHERE Discontinued = Yes OR Discontinued = 1", "8"},
                      AnswerCase{"SELECT Discontinued FROM Products WHERE ProductID = 5", "True"}));

}  // namespace
}  // namespace vorlix::db
