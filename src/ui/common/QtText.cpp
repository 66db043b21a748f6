// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/QtText.h"

#include "core/util/TextEncoding.h"

namespace vorlix::ui {

// Bytes that are all below 0x80 read the same in Latin-1 and UTF-8, so they take the direct path.
// A single byte of 0x80 or above sends the whole text through EightBitToUtf8, and the result is
// decoded as UTF-8.
QString ToQString(std::string_view bytes)
{
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string utf8 = EightBitToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QStringList ToQStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list << ToQString(text);
    return list;
}

std::string FromQString(const QString& text)
{
    // toStdString encodes as UTF-8, matching what ToQString decodes on its non-ASCII path.
    return text.toStdString();
}

std::filesystem::path ToPath(const QString& fileName)
{
    const QByteArray utf8 = fileName.toUtf8();
    // Building the path from a u8string makes it read the bytes as UTF-8 whatever the platform's
    // narrow encoding is.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString FromPath(const std::filesystem::path& path)
{
    // This is the inverse of ToPath: it takes the path's UTF-8 form and decodes it into a QString.
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

}  // namespace vorlix::ui
