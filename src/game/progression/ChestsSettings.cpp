/*
 * Reads and checks the chests' authored settings, and converts chest kinds to and from their
 * names. The list reader takes the rows one by one, then checks what no single row can show:
 * repeated and absent kinds. Code that uses the settings later relies on these bounds instead of
 * testing them again.
 */
#include "game/progression/ChestsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <limits>

namespace game {

const char* ToString(EnumChest chest) {
    switch (chest) {
        case EnumChest::None:
            return "None";
        case EnumChest::Stars:
            return "Stars";
        case EnumChest::Levels:
            return "Levels";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a kind left out.
    return "Unknown";
}

// Compares against ToString, so both directions share one set of names. The match is exact, case
// included, and out stays untouched when nothing matches.
bool FromName(std::string_view name, EnumChest& out) {
    for (const EnumChest chest : {EnumChest::None, EnumChest::Stars, EnumChest::Levels}) {
        if (name == ToString(chest)) {
            out = chest;
            return true;
        }
    }
    return false;
}

}  // namespace game

namespace game::progression {
namespace {

using engine::DataChecks;
// Besides the rewards, this bounds maxProgress and progressToAddToChest.
constexpr int kMostReward = 1'000'000;

}  // namespace

// The pointer leads into the list itself and holds only until the list is changed.
const ChestSettings* ChestsSettings::Find(EnumChest chest) const {
    for (const ChestSettings& row : chestSettingsList) {
        if (row.chest == chest) {
            return &row;
        }
    }
    return nullptr;
}

void Read(engine::DataReader& r, ChestSettings& s) {
    r.Required("chest", s.chest);
    if (s.chest == EnumChest::None) {
        r.Fail(r.Field("chest"), "must name a chest, not None");
    }
    DataChecks::Count(r, "coinsReward", s.coinsReward, 0, kMostReward);
    DataChecks::Count(r, "hintsReward", s.hintsReward, 0, kMostReward);
    DataChecks::Count(r, "livesReward", s.livesReward, 0, kMostReward);
    if (s.coinsReward == 0 && s.hintsReward == 0 && s.livesReward == 0) {
        r.Fail(r.Path(), "gives nothing: coinsReward, hintsReward and livesReward are all 0");
    }
    // The lower bound is 1, not 0: the views divide by this value, and a chest needing 0 would
    // count as full at once.
    DataChecks::Count(r, "maxProgress", s.maxProgress, 1, kMostReward);
}

void Read(engine::DataReader& r, ChestsSettings& s) {
    DataChecks::List(r, "chestSettingsList", s.chestSettingsList, 2, 2);
    for (size_t i = 0; i < s.chestSettingsList.size(); ++i) {
        // Each row is compared with the earlier ones only, so the later row of a pair is the one
        // named: two Stars rows report chestSettingsList[1].chest.
        for (size_t j = 0; j < i; ++j) {
            if (s.chestSettingsList[j].chest == s.chestSettingsList[i].chest) {
                r.Fail(r.Field(fmt::format("chestSettingsList[{}].chest", i)),
                       fmt::format("repeats {} (rows are looked up by chest)",
                                   ToString(s.chestSettingsList[i].chest)));
            }
        }
    }
    for (const EnumChest chest : {EnumChest::Stars, EnumChest::Levels}) {
        if (!s.Find(chest)) {
            r.Fail(r.Field("chestSettingsList"), fmt::format("has no row for the {} chest", ToString(chest)));
        }
    }
    DataChecks::Seconds(r, "delayBeforeCollectVisualStars", s.delayBeforeCollectVisualStars,
                        DataChecks::kMostEffectSeconds);
    DataChecks::Count(r, "progressToAddToChest", s.progressToAddToChest, 1, kMostReward);
    r.Required("fillImageWidthRange", s.fillImageWidthRange);
    const glm::vec2 range = s.fillImageWidthRange;
    // Written as a negated whole so that a not-a-number value, which fails every comparison, is
    // refused too. Equal ends pass and give a fill of constant width.
    if (!(range.x >= 0.0f && range.x <= range.y && range.y <= 1.0f)) {
        r.Fail(r.Field("fillImageWidthRange"), "must rise within 0..1 (parts of the bar's width)");
    }
}

}  // namespace game::progression
