// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/FixDtm.h"

namespace vorlix::db {

FixDtm::Outcome FixDtm::Run(Connection& connection, bool silent)
{
    Outcome outcome;
    auto say = [&](std::string message, bool confirmation) {
        if (!(confirmation && silent)) outcome.messages.push_back(std::move(message));
    };

    auto marker = connection.Query("SELECT [Name], [Setting] FROM [Database Display Settings] WHERE [Name] = 'DTM'");
    if (!marker) {
        outcome.error = marker.status();
        return outcome;
    }
    const auto markers = (*marker)->CountRemaining();
    marker->reset();
    if (!markers) {
        outcome.error = markers.status();
        return outcome;
    }
    if (*markers > 0) {
        outcome.alreadyRun = true;
        say("Query has already been run on this database!" + std::to_string(*markers), true);
        return outcome;
    }

    struct Step {
        const char* sql;
        const char* error;
        const char* confirmation;
        long long Outcome::*count;
    };
    static constexpr Step kSteps[] = {
        {"UPDATE [Location Lookup Table] INNER JOIN [Station Inversions] ON [Location Lookup Table].ID = "
         "[Station Inversions].ID SET [Location Lookup Table].Elevation = "
         "[Station Inversions].[DTM]-[Station Inversions].[HeliZ]",
         "ERROR Location Lookup Table", "Location Lookup: ", &Outcome::locationRows},
        {"UPDATE [Stations Table] INNER JOIN [Station Inversions] ON [Stations Table].ID = [Station Inversions].ID "
         "SET [Stations Table].Elevation = [Station Inversions].[DTM]-[Station Inversions].[HeliZ]",
         "ERROR Stations Table", "Stations Table: ", &Outcome::stationRows},
        {"UPDATE [Station Inversions] INNER JOIN [Stations Table] ON [Station Inversions].ID = [Stations Table].ID "
         "SET [Station Inversions].DTM = [Stations Table].Elevation",
         "ERROR Stations Inversions Table", nullptr, &Outcome::inversionRows},
    };
    for (const Step& step : kSteps) {
        auto changed = connection.Execute(step.sql);
        if (!changed) {
            outcome.error = changed.status();
            return outcome;
        }
        outcome.*step.count = *changed;
        if (*changed <= 0) {
            say(step.error, false);
            return outcome;
        }
        if (step.confirmation) say(step.confirmation + std::to_string(*changed), true);
    }
    const std::string count = std::to_string(outcome.inversionRows);
    auto inserted = connection.Execute(" INSERT INTO [Database Display Settings] ([Name] ,[Setting]) VALUES ('DTM','" +
                                       count + "' )");
    if (!inserted) {
        outcome.error = inserted.status();
        return outcome;
    }
    say("Stations Inversions Table: " + count, true);
    say("DO NOT RUN THIS AGAIN - EXIT NOW!", true);
    outcome.completed = true;
    return outcome;
}

}  // namespace vorlix::db
