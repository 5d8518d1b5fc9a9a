#include "game/board/LevelsSettings.h"

#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::levels {
namespace {

void RequireDelay(const engine::DataReader& r, const char* field, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        r.Fail(field, "must be a number of seconds, 0 or more");
    }
}

}  // namespace

void Read(engine::DataReader& r, CopiesCount& c) {
    r.Required("copies", c.copies);
    r.Required("count", c.count);
    if (c.copies <= 0 || c.copies % 3 != 0) {
        r.Fail(r.Path() + ".copies", "must be a positive multiple of 3");
    }
    if (c.count < 0 || c.count > 1000) {
        r.Fail(r.Path() + ".count", "must be from 0 to 1000");
    }
}

void Read(engine::DataReader& r, LevelSettings& s) {
    r.Required("chances", s.chances);
    r.Required("copiesCountList", s.copiesCountList);
    r.Required("itemTags", s.itemTags);
    if (s.chances.size() != s.itemTags.size()) {
        r.Fail(r.Path() + ".chances", "must have one chance per entry of itemTags");
    }
    for (float c : s.chances) {
        if (c < 0.0f) {
            r.Fail(r.Path() + ".chances", "must not be negative");
        }
    }
}

void Read(engine::DataReader& r, LevelsSettings& s) {
    r.Required("startLevels", s.startLevels);
    r.Required("cycledLevels", s.cycledLevels);
    if (s.cycledLevels.empty()) {
        r.Fail("cycledLevels", "must not be empty");
    }
    r.Required("spawnZoneHeight", s.spawnZoneHeight);
    r.Required("spawnZoneLength", s.spawnZoneLength);
    r.Required("spawnZoneWidth", s.spawnZoneWidth);
    // Required: a missing price would make clearing a full tray free.
    r.Required("coinsAmountToContinueWhenNoPlaces", s.coinsAmountToContinueWhenNoPlaces);
    r.Required("noFreePlacesViewShowAtItemPlacedDelay", s.noFreePlacesViewShowAtItemPlacedDelay);
    r.Required("noFreePlacesViewShowAtStartDelay", s.noFreePlacesViewShowAtStartDelay);
    if (s.coinsAmountToContinueWhenNoPlaces < 0) {
        r.Fail("coinsAmountToContinueWhenNoPlaces", "must not be negative");
    }
    RequireDelay(r, "noFreePlacesViewShowAtItemPlacedDelay", s.noFreePlacesViewShowAtItemPlacedDelay);
    RequireDelay(r, "noFreePlacesViewShowAtStartDelay", s.noFreePlacesViewShowAtStartDelay);
}

namespace {

// The tutorial level takes every tutorial model, whether or not it is kept out of ordinary levels.
enum class Models { Ordinary, Tutorial };

void CheckLevel(const LevelSettings& level, const items::ItemModelList& models, Models kind,
                const std::string& file, const std::string& name) {
    int groups = 0;
    for (const auto& c : level.copiesCountList) {
        groups += c.count;
    }
    // Models whose theme can still be drawn: their tag appears with a positive chance.
    int supply = 0;
    for (const auto& model : models) {
        if (model->dontUse && kind == Models::Ordinary) {
            continue;
        }
        for (size_t i = 0; i < level.itemTags.size(); ++i) {
            if (level.itemTags[i] == model->tag && level.chances[i] > 0.0f) {
                ++supply;
                break;
            }
        }
    }
    if (supply < groups) {
        throw engine::DataError(
            file, name,
            fmt::format("asks for {} groups, but its themes with a positive chance have only {} {}"
                        "models",
                        groups, supply, kind == Models::Tutorial ? "tutorial " : ""));
    }
}

}  // namespace

void CheckLevelsCanBeGenerated(const LevelsSettings& settings, const std::string& file) {
    for (size_t i = 0; i < settings.startLevels.size(); ++i) {
        CheckLevel(settings.startLevels[i], settings.models, Models::Ordinary, file,
                   fmt::format("startLevels[{}]", i));
    }
    for (size_t i = 0; i < settings.cycledLevels.size(); ++i) {
        CheckLevel(settings.cycledLevels[i], settings.models, Models::Ordinary, file,
                   fmt::format("cycledLevels[{}]", i));
    }
    // The tutorial is the first level a new player meets, drawn from the tutorial models only.
    const bool start = !settings.startLevels.empty();
    if (start || !settings.cycledLevels.empty()) {
        CheckLevel(start ? settings.startLevels.front() : settings.cycledLevels.front(),
                   settings.modelsForTutorial, Models::Tutorial, file,
                   start ? "startLevels[0]" : "cycledLevels[0]");
    }
}

int MostItemsOfALevel(const LevelsSettings& settings) {
    int most = 0;
    for (const auto* list : {&settings.startLevels, &settings.cycledLevels}) {
        for (const LevelSettings& level : *list) {
            int64_t items = 0;
            for (const CopiesCount& copies : level.copiesCountList) {
                items += static_cast<int64_t>(copies.copies) * copies.count;
            }
            most = std::max(most, static_cast<int>(std::min<int64_t>(items, INT32_MAX)));
        }
    }
    return most;
}

}  // namespace game::levels
