// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/ProjectionChoice.h"

#include "core/util/CommaText.h"

namespace vorlix {

// Keeps the projection chooser's selection consistent. SetList leads into SelectCategory, which
// leads into SelectMember, so any accepted change leaves a member selected and coordSys_ rebuilt
// from its cells. Rejected indexes return early without touching the state. lookUp instead takes
// category, member and text straight from the list's own search.
ProjectionChoice::ProjectionChoice() : coordSys_(kInitialCoordSys) {}

void ProjectionChoice::SetList(ProjectionList list)
{
    list_ = std::move(list);
    // Reset first so that, when the new list has no categories, no index into the old list
    // survives.
    category_ = member_ = -1;
    SelectCategory(0);
}

void ProjectionChoice::SelectCategory(int index)
{
    if (!list_ || index < 0 || index >= static_cast<int>(list_->Categories().size())) return;
    category_ = index;
    member_ = -1;
    SelectMember(0);
}

void ProjectionChoice::SelectMember(int index)
{
    if (!list_ || category_ < 0) return;
    const auto& members = list_->Categories()[category_].members;
    if (index < 0 || index >= static_cast<int>(members.size())) return;
    member_ = index;
    memberName_ = members[index].name;
    coordSys_ = ProjectionList::BuildCoordSys(members[index].cells);
}

void ProjectionChoice::Restore(int categoryIndex, int memberIndex)
{
    SelectCategory(categoryIndex < 0 ? 0 : categoryIndex);
    SelectMember(memberIndex);
}

const std::string& ProjectionChoice::lookUp(std::string_view searchText)
{
    if (!list_) return coordSys_;
    const ProjectionList::Match match = list_->lookUp(searchText);
    category_ = match.category;
    member_ = match.member;
    // When the match names no member, the member name keeps its previous value while the indexes
    // and text change.
    if (const ProjectionList::Member* member = CurrentMember()) memberName_ = member->name;
    coordSys_ = match.coordSys;
    return coordSys_;
}

const ProjectionList::Member* ProjectionChoice::CurrentMember() const
{
    if (!list_ || category_ < 0 || member_ < 0) return nullptr;
    return &list_->Categories()[category_].members[member_];
}

std::string ProjectionChoice::MemberRowText() const
{
    const ProjectionList::Member* member = CurrentMember();
    return member ? JoinCommaText(member->cells) : std::string();
}

}  // namespace vorlix
