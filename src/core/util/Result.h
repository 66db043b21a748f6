// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace vorlix {

/// Outcome of an operation that returns nothing else. A failure carries the message text the window shows to
/// the user, exactly as the program words it; core never shows it itself.
class Status {
public:
    Status() = default;  // success

    static Status Ok() { return {}; }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// The user-facing message of a failure; empty on success.
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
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
