#include "game/board/LevelsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::levels {
namespace {

using engine::DataChecks;

// The themes a level may name, and the kinds of group sizes it may list.
constexpr size_t kMostThemesOfALevel = 100;
constexpr size_t kMostGroupSizesOfALevel = 100;

int64_t ItemsOf(const LevelSettings& level) {
    int64_t items = 0;
    for (const CopiesCount& copies : level.copiesCountList) {
        items += static_cast<int64_t>(copies.copies) * copies.count;
    }
    return items;
}

// A level must give the player something to clear, and no more than a board the game keeps up with.
void CheckItems(const engine::DataReader& r, const LevelSettings& s) {
    const int64_t items = ItemsOf(s);
    if (items < 3) {
        r.Fail(r.Field("copiesCountList"), "must give the level at least one group (a count above 0)");
    }
    if (items > kMostItemsOfALevel) {
        r.Fail(r.Field("copiesCountList"),
               fmt::format("gives the level {} items; a level holds at most {}", items, kMostItemsOfALevel));
    }
}

void CheckThemes(const engine::DataReader& r, const LevelSettings& s) {
    if (s.chances.size() != s.itemTags.size()) {
        r.Fail(r.Field("chances"), "must have one chance per entry of itemTags");
    }
    for (size_t i = 0; i < s.chances.size(); ++i) {
        DataChecks::CheckNumber(r, fmt::format("{}[{}]", r.Field("chances"), i), s.chances[i], 0.0,
                                DataChecks::kMostMagnitude);
    }
    for (size_t i = 0; i < s.itemTags.size(); ++i) {
        if (s.itemTags[i] == items::EnumItemTag::None) {
            r.Fail(fmt::format("{}[{}]", r.Field("itemTags"), i), "must name a theme, not None");
        }
    }
}

}  // namespace

void Read(engine::DataReader& r, CopiesCount& c) {
    r.Required("copies", c.copies);
    r.Required("count", c.count);
    if (c.copies <= 0 || c.copies % 3 != 0 || c.copies > kMostItemsOfALevel) {
        r.Fail(r.Field("copies"), fmt::format("must be a multiple of 3 from 3 to {}", kMostItemsOfALevel));
    }
    if (c.count < 0 || c.count > kMostItemsOfALevel) {
        r.Fail(r.Field("count"), fmt::format("must be from 0 to {}", kMostItemsOfALevel));
    }
}

void Read(engine::DataReader& r, LevelSettings& s) {
    DataChecks::List(r, "itemTags", s.itemTags, 1, kMostThemesOfALevel);
    DataChecks::List(r, "chances", s.chances, 1, kMostThemesOfALevel);
    DataChecks::List(r, "copiesCountList", s.copiesCountList, 1, kMostGroupSizesOfALevel);
    CheckThemes(r, s);
    CheckItems(r, s);
}

void Read(engine::DataReader& r, LevelsSettings& s) {
    DataChecks::List(r, "startLevels", s.startLevels, 0, kMostLevels);
    DataChecks::List(r, "cycledLevels", s.cycledLevels, 1, kMostLevels);
    // The zone items drop from: above the floor and within reach of the box (checked against the box
    // when the scene is known).
    constexpr float kMostZone = 100.0f;
    DataChecks::Number(r, "spawnZoneHeight", s.spawnZoneHeight, 0.0f, kMostZone, DataChecks::From::AboveZero);
    DataChecks::Number(r, "spawnZoneLength", s.spawnZoneLength, 0.0f, kMostZone, DataChecks::From::AboveZero);
    DataChecks::Number(r, "spawnZoneWidth", s.spawnZoneWidth, 0.0f, kMostZone, DataChecks::From::AboveZero);
    // Required: a missing price would make clearing a full tray free.
    r.Required("coinsAmountToContinueWhenNoPlaces", s.coinsAmountToContinueWhenNoPlaces);
    if (s.coinsAmountToContinueWhenNoPlaces < 0) {
        r.Fail("coinsAmountToContinueWhenNoPlaces", "must not be negative");
    }
    // The board stands still with a full tray until the offer shows.
    DataChecks::Seconds(r, "noFreePlacesViewShowAtItemPlacedDelay", s.noFreePlacesViewShowAtItemPlacedDelay,
                        DataChecks::kMostEffectSeconds);
    DataChecks::Seconds(r, "noFreePlacesViewShowAtStartDelay", s.noFreePlacesViewShowAtStartDelay,
                        DataChecks::kMostEffectSeconds);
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
        // The models come from their own file: a fault may be in either, so both are named.
        throw engine::DataError(
            file, name,
            fmt::format("asks for {} groups, but its themes with a positive chance have only {} {}"
                        "models in {} ({})",
                        groups, supply, kind == Models::Tutorial ? "tutorial " : "", kModelsFile,
                        kind == Models::Tutorial ? "tutorialModels" : "models"));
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
    // Without start levels the first cycled level stands in for the tutorial. The condition also
    // keeps front() from being called on an empty list.
    if (start || !settings.cycledLevels.empty()) {
        CheckLevel(start ? settings.startLevels.front() : settings.cycledLevels.front(),
                   settings.modelsForTutorial, Models::Tutorial, file,
                   start ? "startLevels[0]" : "cycledLevels[0]");
    }
}

int MostItemsOfALevel(const LevelsSettings& settings) {
    int64_t most = 0;
    for (const auto* list : {&settings.startLevels, &settings.cycledLevels}) {
        for (const LevelSettings& level : *list) {
            most = std::max(most, ItemsOf(level));
        }
    }
    return static_cast<int>(std::min<int64_t>(most, INT32_MAX));
}

}  // namespace game::levels
