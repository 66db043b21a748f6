// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vorlix {

/// What kind of outcome a Status is.
enum class StatusKind {
    Ok,         ///< the operation did what it was asked
    Failed,     ///< it could not: the message says why
    Cancelled,  ///< the user stopped it through its progress sink; the message says what was left undone
};

/// Outcome of an operation that returns nothing else. A failure or a cancel carries the message text the window
/// shows to the user, exactly as the program words it; core never shows it itself. A failure about a line of a
/// file may also carry that line's number, so that a window can point at it.
///
/// Callers tell a cancel from a failure by its kind, never by its message: a window usually shows a failure and
/// only notes a cancel in its status bar.
class Status {
public:
    Status() = default;  // success

    static Status Ok() { return {}; }
    static Status Error(std::string message) { return Status(StatusKind::Failed, std::move(message)); }
    /// A failure about line `line` (1-based) of the file the message names.
    static Status ErrorAtLine(std::int64_t line, std::string message)
    {
        Status status(StatusKind::Failed, std::move(message));
        status.line_ = line;
        return status;
    }
    static Status Cancelled(std::string message) { return Status(StatusKind::Cancelled, std::move(message)); }

    bool ok() const { return kind_ == StatusKind::Ok; }
    explicit operator bool() const { return ok(); }
    StatusKind kind() const { return kind_; }
    bool cancelled() const { return kind_ == StatusKind::Cancelled; }
    /// The user-facing message of a failure or a cancel; empty on success.
    const std::string& message() const { return message_; }
    /// The 1-based line of the file the failure is about, when it is about one line.
    std::optional<std::int64_t> line() const { return line_; }

private:
    Status(StatusKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    StatusKind kind_ = StatusKind::Ok;
    std::string message_;
    std::optional<std::int64_t> line_;
};

/// A value or the Status that explains why there is none.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): natural `return value;`
    Result(Status failure) : status_(std::move(failure))  // NOLINT(google-explicit-constructor)
    {
        assert(!status_.ok() && "a Result built from a Status must be a failure");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    const std::string& message() const { return status_.message(); }
    bool cancelled() const { return status_.cancelled(); }

    T& value() &
    {
        assert(ok());
        return *value_;
    }
    const T& value() const&
    {
        assert(ok());
        return *value_;
    }
    T&& value() &&
    {
        assert(ok());
        return std::move(*value_);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace vorlix
