// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessTextOrder.h"

#include <sqlite3.h>

#include "core/db/Utf8.h"

namespace vorlix::db {
namespace {

// Base letters of U+00C0 to U+00FF and of U+0100 to U+017F; '*' keeps the character as it is (after lowering),
// 'A' stands for "ae", 'O' for "oe", 'J' for "ij", 'S' for "ss".
constexpr std::string_view kLatin1 = "aaaaaaAceeeeiiiidnooooo*ouuuuy*SaaaaaaAceeeeiiiidnooooo*ouuuuy*y";
constexpr std::string_view kLatinExtendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiJJjjkkkllllllllllnnnnnnnnnooooooOOrrrrrrssssssssttttttuuuuuuuuu"
    "uuuwwyyyzzzzzzs";

char32_t LowerOther(char32_t c)
{
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Reads one character at a time and gives the folded characters it stands for, one or two.
class Folder {
public:
    Folder(std::string_view text, bool skipIgnorable) : text_(text), skip_(skipIgnorable) {}

    // The next folded character, or 0 at the end.
    char32_t Next()
    {
        if (pending_) {
            const char32_t c = pending_;
            pending_ = 0;
            return c;
        }
        while (i_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[i_]);
            char32_t c;
            if (byte < 0x80) {
                ++i_;
                c = byte;
            } else {
                c = NextUtf8Char(text_, i_);
            }
            if (skip_ && (c == '-' || c == '\'')) continue;
            return Fold(c);
        }
        return 0;
    }

private:
    char32_t Fold(char32_t c)
    {
        if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
        char base = '*';
        if (c >= 0xC0 && c <= 0xFF) base = kLatin1[c - 0xC0];
        if (c >= 0x100 && c <= 0x17F) base = kLatinExtendedA[c - 0x100];
        switch (base) {
            case '*':
                if (c == 0xDE) return 0xFE;  // Þ: lower case only
                return LowerOther(c);
            case 'A':
                pending_ = 'e';
                return 'a';
            case 'O':
                pending_ = 'e';
                return 'o';
            case 'J':
                pending_ = 'j';
                return 'i';
            case 'S':
                pending_ = 's';
                return 's';
            default:
                return static_cast<char32_t>(base);
        }
    }

    std::string_view text_;
    std::size_t i_ = 0;
    bool skip_;
    char32_t pending_ = 0;
};

int ComparePass(std::string_view a, std::string_view b, bool skipIgnorable)
{
    Folder x(a, skipIgnorable);
    Folder y(b, skipIgnorable);
    for (;;) {
        const char32_t p = x.Next();
        const char32_t q = y.Next();
        if (p != q) return p < q ? -1 : 1;
        if (p == 0) return 0;
    }
}

std::size_t IgnorableCount(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text) n += c == '-' || c == '\'';
    return n;
}

int Collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return AccessTextOrder::Compare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(aLength)),
                                    std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(bLength)));
}

}  // namespace

int AccessTextOrder::Compare(std::string_view a, std::string_view b)
{
    if (const int first = ComparePass(a, b, true); first != 0) return first;
    const std::size_t x = IgnorableCount(a);
    const std::size_t y = IgnorableCount(b);
    if (x != y) return x < y ? -1 : 1;
    return ComparePass(a, b, false);
}

bool AccessTextOrder::Register(sqlite3* db)
{
    if (sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, Collate, nullptr) != SQLITE_OK) return false;
    // SQLite's join Bloom filters hash a text by its length alone, so they drop matches between texts this order
    // calls equal but that differ in length ("München" and "MUNCHEN"): joins must go without them.
    constexpr int kBloomFilter = 0x00080000;
    constexpr int kBloomPulldown = 0x00100000;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
    return true;
}

}  // namespace vorlix::db
