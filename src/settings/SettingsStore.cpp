// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "settings/SettingsStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>
#include <string>

#include "core/util/CommaText.h"

namespace vorlix::settings {
namespace {

// Used as the organisation of the per-user store, and as the file or folder name inside an
// override folder.
const QString kOrganisation = QStringLiteral("Zelmar");

QString& OverrideFolder()
{
    // Read from the environment once, on first use; UseFolder and UseUserStore later change this
    // same static value.
    static QString folder = qEnvironmentVariable("VORLIX_SETTINGS_DIR");
    return folder;
}

}  // namespace

void SettingsLocation::UseFolder(const QString& folder)
{
    OverrideFolder() = folder;
}
void SettingsLocation::UseUserStore()
{
    OverrideFolder().clear();
}
QString SettingsLocation::Folder()
{
    return OverrideFolder();
}

std::unique_ptr<QSettings> SettingsLocation::Open(const QString& section)
{
    const QString& folder = OverrideFolder();
    if (!folder.isEmpty()) {
        // With an override the root section goes to <folder>/<organisation>.conf and any other to
        // <folder>/<organisation>/<section>.conf, both in INI format.
        const QString file = section.isEmpty() ? QDir(folder).filePath(kOrganisation + ".conf")
                                               : QDir(folder).filePath(kOrganisation + "/" + section + ".conf");
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    // Without an override, QSettings picks the platform's per-user store.
    if (section.isEmpty()) return std::make_unique<QSettings>(kOrganisation);
    return std::make_unique<QSettings>(kOrganisation, section);
}

bool ReadsAsTrue(const QString& text)
{
    // A value never written reads as "" and so as true; any text other than "true" in some casing,
    // such as "1" or "yes", is false.
    return text.isEmpty() || text.compare("true", Qt::CaseInsensitive) == 0;
}

void WriteSetting(const QString& name, const QString& text, const QString& section)
{
    // A new QSettings is opened for each call; it writes its changes when it is destroyed at the
    // end of this statement.
    SettingsLocation::Open(section)->setValue(name, text);
}

QString ReadSetting(const QString& name, const QString& section)
{
    const QVariant value = SettingsLocation::Open(section)->value(name);
    // A value that comes back as a string list is not a plain string and reads as "".
    if (!value.isValid() || value.typeId() == QMetaType::QStringList) return {};
    return value.toString();
}

void WriteMultiSetting(const QString& name, const QString& text, const QString& section)
{
    // Stored as one text; anything after a NUL would be lost on reading, so it is not written either.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    SettingsLocation::Open(section)->setValue(name, nul < 0 ? text : text.left(nul));
}

QString ReadMultiSetting(const QString& name, const QString& section)
{
    const QVariant value = SettingsLocation::Open(section)->value(name);
    if (!value.isValid()) return {};
    // Unlike ReadSetting, a value that comes back as a string list is kept, its items joined with
    // newlines.
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join('\n') : value.toString();
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

void WriteBoolSetting(const QString& name, bool value, const QString& section)
{
    // Written capitalised; ReadsAsTrue ignores case, so "True" reads back as true and "False" as
    // false.
    WriteSetting(name, value ? QStringLiteral("True") : QStringLiteral("False"), section);
}

bool ReadBoolSetting(const QString& name, const QString& section)
{
    return ReadsAsTrue(ReadSetting(name, section));
}

void WriteIntSetting(const QString& name, int value, const QString& section)
{
    WriteSetting(name, QString::number(value), section);
}

int ReadIntSetting(const QString& name, const QString& section, int current)
{
    bool ok = false;
    // Spaces around the number are trimmed: " 42 " gives 42, while "4x" or "" fails and returns
    // `current`.
    const int value = ReadSetting(name, section).trimmed().toInt(&ok);
    return ok ? value : current;
}

void WriteListSetting(const QString& name, const QStringList& items, const QString& section)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(items.size()));
    // Items pass through UTF-8 std::string because the comma-text helpers work on std::string;
    // ReadListSetting converts back the same way.
    for (const QString& item : items) utf8.push_back(item.toStdString());
    WriteSetting(name, QString::fromStdString(JoinCommaText(utf8)), section);
}

QStringList ReadListSetting(const QString& name, const QString& section)
{
    const QString text = ReadSetting(name, section);
    QStringList items;
    // An empty or missing value gives an empty list without calling SplitCommaText.
    if (text.isEmpty()) return items;
    for (const std::string& item : SplitCommaText(text.toStdString())) items << QString::fromStdString(item);
    return items;
}

void WriteNameValueBlock(const QString& name, const NameValueList& entries, const QString& section)
{
    QStringList lines;
    for (const auto& [key, value] : entries) lines << key + "=" + value;
    // Written with CR LF; ReadNameValueBlock also accepts LF or CR alone.
    WriteSetting(name, lines.join("\r\n"), section);
}

NameValueList ReadNameValueBlock(const QString& name, const QString& section)
{
    NameValueList entries;
    const QStringList lines = ReadSetting(name, section).split(QRegularExpression("\r\n|\n|\r"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf('=');
        // A line with no '=' or one starting with '=' (no name) is skipped; only the first '='
        // splits, so "a=b=c" gives name "a" and value "b=c".
        if (equals <= 0) continue;
        entries.append({line.left(equals), line.mid(equals + 1)});
    }
    return entries;
}

}  // namespace vorlix::settings
