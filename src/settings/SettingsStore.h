// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class QSettings;

namespace vorlix::settings {

/// The sections of the store, one per window or tool.
inline const QString kVorlixSection = QStringLiteral("Vorlix");
inline const QString kTesselSection = QStringLiteral("Tessel");
inline const QString kLattixSection = QStringLiteral("Lattix");
inline const QString kProjectionChooserSection = QStringLiteral("ProjectionChooser");
inline const QString kZelmarUtilsSection = QStringLiteral("ZelmarUtils");

/// Where the store lives. By default the per-user store of organisation "Zelmar" (the registry on Windows,
/// ~/.config/Zelmar/<section>.conf on Linux). Tests, and anyone who sets the environment variable
/// VORLIX_SETTINGS_DIR, move it to <folder>/Zelmar/<section>.conf so the user's own settings stay untouched.
class SettingsLocation {
public:
    static void UseFolder(const QString& folder);
    static void UseUserStore();
    /// The folder in use, or empty for the per-user store.
    static QString Folder();
    /// A settings object for `section` (empty: the root of the store).
    static std::unique_ptr<QSettings> Open(const QString& section);
};

/// The boolean reading rule: true when the text is empty or equals "true" without regard to case.
bool ReadsAsTrue(const QString& text);

/// Writes a string value; failures are ignored.
void WriteSetting(const QString& name, const QString& text, const QString& section);
/// Reads a string value; "" when missing or not a string.
QString ReadSetting(const QString& name, const QString& section);

/// Writes a multi-line text value (the query history, the projection history).
void WriteMultiSetting(const QString& name, const QString& text, const QString& section);
/// Reads a multi-line text value: the text up to its first NUL, or "" when missing.
QString ReadMultiSetting(const QString& name, const QString& section);

/// Booleans are stored as "True" or "False" and read by ReadsAsTrue, so a value never saved reads as true.
void WriteBoolSetting(const QString& name, bool value, const QString& section);
bool ReadBoolSetting(const QString& name, const QString& section);

/// Integers are stored as decimal text; a missing or unparsable value gives `current`.
void WriteIntSetting(const QString& name, int value, const QString& section);
int ReadIntSetting(const QString& name, const QString& section, int current);

/// Lists are stored as comma text.
void WriteListSetting(const QString& name, const QStringList& items, const QString& section);
QStringList ReadListSetting(const QString& name, const QString& section);

/// A block of name=value lines separated by CR LF.
using NameValueList = QList<std::pair<QString, QString>>;
void WriteNameValueBlock(const QString& name, const NameValueList& entries, const QString& section);
NameValueList ReadNameValueBlock(const QString& name, const QString& section);

}  // namespace vorlix::settings
