/*
 * Judges a long run by the descriptions it is handed and answers the first broken rule as a
 * Breach, or nothing. Frame looks at one frame's items, tray, balances and holds, while
 * LevelStateSet, Saved and LevelEnded each judge one event. The item, place and balance checks
 * need only the frame given; the others also compare with what earlier calls left behind.
 * SceneBuilt has to set a new scene's level state before its first LevelStateSet, or that change
 * is compared with the scene before.
 */
#include "app/bot/SoakChecker.h"

#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace app {
namespace {

using Breach = SoakChecker::Breach;

// The level states and where each may go: the level flow, where Running goes on into Running when a
// bought continuation rebuilds the board, and a running level is left for the lobby (its pause's
// home, or an offer that sends the player to the shop).
const std::map<std::string, std::set<std::string>, std::less<>>& AllowedTransitions() {
    // None is nowhere a target, so a level that goes back to None is a breach; a new scene's None
    // comes in through SceneBuilt instead. A finished level cannot change its result:
    // LevelComplete to LevelFailed is refused.
    static const std::map<std::string, std::set<std::string>, std::less<>> allowed = {
        {"None", {"Lobby", "Running"}},
        {"Lobby", {"Lobby", "Running"}},
        {"Running", {"Running", "LevelComplete", "LevelFailed", "Lobby"}},
        {"LevelComplete", {"Lobby", "Running"}},
        {"LevelFailed", {"Lobby", "Running"}},
    };
    return allowed;
}

// Views that are part of the screen itself rather than a pop-up over it; any other shown view (an
// offer, a claim, the pause) may hold time and stand on a shade.
constexpr std::array kScreenViews = {
    "Canvas/Board/Timer",  "Canvas/Board/PauseBtn", "Canvas/Board/HintBtn",
    "Canvas/TutorialView", "Canvas/Stars",          "Canvas/StarsMultiplier",
    "Canvas/Lobby",        "Canvas/Lobby/TopMenu",  "Canvas/Lobby/BottomMenu",
    "Canvas/CoinsAtLevel",
};

bool IsScreenView(const std::string& path) {
    return std::find(kScreenViews.begin(), kScreenViews.end(), path) != kScreenViews.end();
}

bool IsShade(const std::string& path) {
    return path.ends_with("Shade");
}

constexpr const char* kRecordBalances[] = {"coins", "hints", "starsCount", "completeLevelsCount"};

// A field that is absent or not a number passes; only a number below zero breaches.
std::optional<Breach> NegativeIn(const nlohmann::ordered_json& object, const char* where, const char* field) {
    const auto it = object.find(field);
    if (it != object.end() && it->is_number() && it->get<int64_t>() < 0) {
        return Breach{SoakChecker::kBalances, fmt::format("{}.{} is {}", where, field, it->get<int64_t>())};
    }
    return std::nullopt;
}

}  // namespace

// Idle counts frames, so a frame that breaches in an earlier check never reaches its counter.
std::optional<Breach> SoakChecker::Frame(const SoakFrame& frame) {
    if (auto breach = Items(frame)) {
        return breach;
    }
    if (auto breach = Places(frame)) {
        return breach;
    }
    if (auto breach = Balances(frame)) {
        return breach;
    }
    return Idle(frame);
}

std::optional<Breach> SoakChecker::Items(const SoakFrame& frame) {
    if (frame.items.empty()) {
        return std::nullopt;  // no board: nothing generated in this scene yet
    }
    // The box is counted from the items' states and the tray from its places, so an item missing
    // from either shows in the sum. With 30 generated, 24 in the box, 3 in the tray and 3 matched
    // add up; an item that left the tray without being counted as matched makes 29 and breaches.
    const int64_t box = std::count_if(
        frame.items.begin(), frame.items.end(),
        [](const SoakFrame::Item& item) { return item.state == "None" || item.state == "Dragged"; });
    const int64_t tray = std::count_if(frame.tray.begin(), frame.tray.end(),
                                       [](const SoakFrame::Place& place) { return place.item >= 0; });
    const int64_t matched = frame.matchedItemsCount;
    const int64_t generated = frame.generatedItemsCount;
    // A sum that adds up is not enough here: 27 matched and 3 in the tray make 30, yet a complete
    // level must have nothing left.
    if (frame.levelState == "LevelComplete" && box + tray > 0) {
        return Breach{kItemsCounted,
                      fmt::format("the level is complete with {} in the box and {} in the tray", box, tray)};
    }
    if (box + tray + matched != generated) {
        return Breach{kItemsCounted, fmt::format("{} in the box + {} in the tray + {} matched = {}, but {} "
                                                 "were generated",
                                                 box, tray, matched, box + tray + matched, generated)};
    }
    return std::nullopt;
}

std::optional<Breach> SoakChecker::Places(const SoakFrame& frame) {
    // Every item once in the list; a tray place holds an item placed there, and an item placed
    // there is held by exactly that place.
    std::map<int64_t, const SoakFrame::Item*> byId;
    for (const SoakFrame::Item& item : frame.items) {
        if (!byId.emplace(item.id, &item).second) {
            return Breach{kOnePlace, fmt::format("item {} is listed twice", item.id)};
        }
    }
    // Maps each held item to its place. The tray loop fills it and the loop over the items reads
    // it, so the agreement is checked from both sides.
    std::map<int64_t, int64_t> placeOf;
    for (const SoakFrame::Place& place : frame.tray) {
        if (place.item < 0) {
            continue;
        }
        if (place.closed) {
            return Breach{kOnePlace, fmt::format("closed place {} holds item {}", place.place, place.item)};
        }
        if (const auto [other, fresh] = placeOf.emplace(place.item, place.place); !fresh) {
            return Breach{kOnePlace, fmt::format("item {} is in places {} and {}", place.item, other->second,
                                                 place.place)};
        }
        const auto item = byId.find(place.item);
        if (item == byId.end()) {
            return Breach{kOnePlace, fmt::format("place {} holds item {}, which is not on the board",
                                                 place.place, place.item)};
        }
        if (item->second->state != "Placed" || item->second->place != place.place) {
            return Breach{kOnePlace,
                          fmt::format("place {} holds item {}, which is {} at place {}", place.place,
                                      place.item, item->second->state, item->second->place)};
        }
    }
    // The tray loop cannot see an item that claims a place which is empty or holds another item.
    // Its id never entered placeOf, so it is found here.
    for (const auto& [id, item] : byId) {
        if (item->state == "Placed" && !placeOf.contains(id)) {
            return Breach{kOnePlace, fmt::format("item {} is placed at place {}, which does not hold it", id,
                                                 item->place)};
        }
        if (item->state == "None" && item->place >= 0) {
            return Breach{kOnePlace, fmt::format("item {} lies in the box and at place {}", id, item->place)};
        }
    }
    return std::nullopt;
}

std::optional<Breach> SoakChecker::Balances(const SoakFrame& frame) {
    for (const SoakFrame::Balance& balance : frame.balances) {
        if (balance.value < 0) {
            return Breach{kBalances, fmt::format("{}.{} is {}", balance.hub, balance.field, balance.value)};
        }
    }
    return std::nullopt;
}

std::optional<Breach> SoakChecker::Idle(const SoakFrame& frame) {
    const std::string& state = frame.levelState;
    bool idle = (state == "Lobby" || state == "Running") && !frame.adOnScreen && !frame.adsPaused;
    std::string shade;
    // One shown view that is neither a shade nor part of the screen is taken for a pop-up, which
    // accounts for a hold and a shade alike. With several shades the last one is named.
    for (const std::string& path : frame.shownViews) {
        if (IsShade(path)) {
            shade = path;
        } else if (!IsScreenView(path)) {
            idle = false;
        }
    }
    const bool held = !frame.timeHolders.empty() || frame.timeScale == 0.0;
    if (!idle || (!held && shade.empty())) {
        _idleHeldFrames = 0;
        return std::nullopt;
    }
    // The frames must follow one another: a single frame that is busy or free of holds sets the
    // count back to zero. With a grace of 60 the first 60 held frames pass and the 61st breaches.
    if (++_idleHeldFrames <= _settings.idleGraceFrames) {
        return std::nullopt;
    }
    return Breach{
        kIdleUnheld,
        fmt::format("{} with no pop-up open for {} frames, but {}", state, _idleHeldFrames,
                    !shade.empty() ? shade + " shows"
                                   : fmt::format("time is held by [{}] (scale {})",
                                                 fmt::join(frame.timeHolders, ", "), frame.timeScale))};
}

std::optional<Breach> SoakChecker::LevelStateSet(const SoakFrame& level) {
    const std::string& state = level.levelState;
    const std::string& prev = level.levelPrevState;
    // The new state is stored before any check, so even after a breach the next change is compared
    // with the state reported last.
    const std::string before = std::exchange(_state, state);
    if (prev != before) {
        return Breach{kLevelTransition, fmt::format("the level went to {} from {}, but says it came from {}",
                                                    state, before, prev)};
    }
    const auto& allowed = AllowedTransitions();
    const auto from = allowed.find(before);
    if (from == allowed.end() || !from->second.contains(state)) {
        return Breach{kLevelTransition, fmt::format("the level went from {} to {}", before, state)};
    }
    return std::nullopt;
}

void SoakChecker::SceneBuilt(std::string state) {
    _state = std::move(state);
}

std::optional<Breach> SoakChecker::Saved(std::string_view recordText) {
    std::string error;
    std::vector<std::string> faults;
    const auto record = game::StoredDataJson::Parse(recordText, error, &faults);
    if (!record) {
        return Breach{kRecordLoads, "the saved record does not load: " + error};
    }
    if (!faults.empty()) {
        return Breach{kRecordLoads, "the saved record loads with a fault: " + faults.front()};
    }
    // Compared as text, so a field that Parse drops or Serialize writes differently shows here
    // even when the record loaded without a fault.
    if (game::StoredDataJson::Serialize(*record) != recordText) {
        return Breach{kRecordLoads, "the saved record does not read back as it was written"};
    }
    const nlohmann::ordered_json stored = game::StoredDataJson::ToJson(*record);
    for (const char* field : kRecordBalances) {
        if (auto breach = NegativeIn(stored, "record", field)) {
            return breach;
        }
    }
    // Equal counts pass, as a record may be saved again with no level completed in between. The
    // count is stored only once every check has passed.
    if (record->completeLevelsCount < _savedCompleteLevels) {
        return Breach{kRecordLoads,
                      fmt::format("the saved record lost progress: completeLevelsCount {} after {}",
                                  record->completeLevelsCount, _savedCompleteLevels)};
    }
    _savedCompleteLevels = record->completeLevelsCount;
    return std::nullopt;
}

std::optional<Breach> SoakChecker::LevelEnded(int level, int64_t residentBytes) {
    // The warm-up level sets the baseline; before it there is none and nothing is judged. With 200
    // MB after level 3 and a bound of 64 MB, 264 MB still passes and one byte more breaches.
    if (level == _settings.memoryWarmupLevels) {
        _warmMemory = residentBytes;
    }
    if (!_warmMemory || residentBytes <= *_warmMemory + _settings.memoryBoundBytes) {
        return std::nullopt;
    }
    return Breach{kMemory,
                  fmt::format("resident memory {} MB at the end of level {}, {} MB after level {}",
                              residentBytes >> 20, level, *_warmMemory >> 20, _settings.memoryWarmupLevels)};
}

}  // namespace app
