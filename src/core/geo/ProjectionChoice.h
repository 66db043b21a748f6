// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/geo/ProjectionList.h"

namespace vorlix {

/// The state behind the projection chooser: the loaded list (if any), the selected category and member and the
/// CoordSys text they give. Without a list the CoordSys text stays at its initial value (UTM on NAD 83).
class ProjectionChoice {
public:
    /// The settings section of the chooser and its keys ("History.0" to "History.4" hold the history).
    static constexpr const char* kSettingsSection = "ProjectionChooser";
    static constexpr const char* kProjectionFileKey = "ProjectionFile";
    static constexpr const char* kCategoryIndexKey = "CatIndex";
    static constexpr const char* kMemberIndexKey = "CatMemberIndex";
    static constexpr const char* kHistoryKeyPrefix = "History.";

    static constexpr const char* kInitialCoordSys =
        "CoordSys Earth Projection 8, 74, \"m\", -111, 0, 0.9996, 500000, 0 Bounds (-7745844.29605, "
        "-9997964.94315) (8745844.29605, 9997964.94315)";

    ProjectionChoice();

    /// Takes a loaded list and selects its first category (and that category's first member).
    void SetList(ProjectionList list);
    bool HasList() const { return list_.has_value(); }
    const ProjectionList* List() const { return list_ ? &*list_ : nullptr; }

    /// Selects a category and its first member; an index outside the list changes nothing.
    void SelectCategory(int index);
    /// Selects a member of the current category and builds its CoordSys text; an index outside changes nothing.
    void SelectMember(int index);
    /// Restores stored positions: a negative category counts as 0.
    void Restore(int categoryIndex, int memberIndex);
    /// Selects the first list line containing `searchText` and returns its CoordSys text. A text found nowhere
    /// clears the selection and leaves the bare prefix. Without a list the current text is returned unchanged.
    const std::string& lookUp(std::string_view searchText);

    const std::string& CoordSys() const { return coordSys_; }
    const std::string& MemberName() const { return memberName_; }
    int CategoryIndex() const { return category_; }
    int MemberIndex() const { return member_; }
    /// The selected member's row as comma text ("" when nothing is selected), for the details label.
    std::string MemberRowText() const;

private:
    const ProjectionList::Member* CurrentMember() const;

    std::optional<ProjectionList> list_;
    std::string coordSys_;
    std::string memberName_;
    int category_ = -1;
    int member_ = -1;
};

}  // namespace vorlix
