/*
 * Picks the few fields the soak checks need out of a stream of named values. BeginObject and
 * BeginList push a name on _path and the End calls pop it, so a value is known by the path open
 * when it arrives. An object inside a list has an empty name, and opening one adds the entry that
 * later fields fill through back(). Begin and End calls must pair up, and a name must live until
 * its End, as _path keeps only views.
 */
#include "app/bot/SoakFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

// The balances the hubs describe that may never be negative: hub, field.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kBalances = {{
    {"coins", "coins"},
    {"coins", "coinsVisible"},
    {"lives", "livesCount"},
    {"lives", "livesVisible"},
    {"hints", "hintsCount"},
    {"hints", "visibleHintsCount"},
    {"stars", "starsCount"},
    {"stars", "starsToClaim"},
}};

}  // namespace

bool SoakFrame::At(std::initializer_list<std::string_view> path) const {
    // Both lengths must match: inside an element of the items list, {"items"} does not match, so
    // an element's field is not taken for the section's own.
    return std::equal(_path.begin(), _path.end(), path.begin(), path.end());
}

void SoakFrame::Bool(std::string_view name, bool value) {
    if (At({"tray", ""}) && name == "closed") {
        tray.back().closed = value;
    } else if (At({"hubs", "ads"}) && name == "_paused") {
        adsPaused = value;
    }
}

void SoakFrame::Int(std::string_view name, int64_t value) {
    Number(name, value, static_cast<double>(value));
}

void SoakFrame::Float(std::string_view name, double value) {
    // llround has no defined result for infinity or NaN, so the whole number is 0 then, while
    // value goes on unchanged.
    Number(name, std::isfinite(value) ? static_cast<int64_t>(std::llround(value)) : 0, value);
}

// Int and Float both end here, so a field is taken whichever call brings it; 2.6 is stored as 3 in
// a count, while timeScale keeps 2.6.
void SoakFrame::Number(std::string_view name, int64_t whole, double value) {
    if (At({"items", "list", ""})) {
        if (name == "id") {
            items.back().id = whole;
        } else if (name == "place") {
            items.back().place = whole;
        }
    } else if (At({"tray", ""})) {
        if (name == "place") {
            tray.back().place = whole;
        } else if (name == "item") {
            tray.back().item = whole;
        }
    } else if (At({"level"}) && name == "generatedItemsCount") {
        generatedItemsCount = whole;
    } else if (At({"items"}) && name == "matchedItemsCount") {
        matchedItemsCount = whole;
    } else if (At({"time"})) {
        if (name == "frame") {
            frame = whole;
        } else if (name == "timeScale") {
            timeScale = value;
        }
    } else if (_path.size() == 2 && _path[0] == "hubs") {
        const std::pair<std::string_view, std::string_view> key{_path[1], name};
        if (std::find(kBalances.begin(), kBalances.end(), key) != kBalances.end()) {
            balances.push_back({std::string(_path[1]), std::string(name), whole});
        }
    }
}

void SoakFrame::String(std::string_view name, std::string_view value) {
    if (At({"items", "list", ""}) && name == "state") {
        items.back().state = value;
    } else if (At({"level"})) {
        if (name == "state") {
            levelState = value;
        } else if (name == "prevState") {
            levelPrevState = value;
        }
    } else if (At({"time", "timeHolders"})) {
        timeHolders.emplace_back(value);
    } else if (At({"ui", "shownViews"})) {
        shownViews.emplace_back(value);
    }
}

void SoakFrame::BeginObject(std::string_view name) {
    _path.push_back(name);
    if (At({"items", "list", ""})) {
        items.emplace_back();
    } else if (At({"tray", ""})) {
        tray.emplace_back();
    } else if (At({"adNetwork", "onScreen"})) {
        // The object being there at all is the sign; a Null under that name leaves adOnScreen
        // false.
        adOnScreen = true;
    }
}

void SoakFrame::EndObject() {
    _path.pop_back();
}

void SoakFrame::BeginList(std::string_view name) {
    _path.push_back(name);
}

void SoakFrame::EndList() {
    _path.pop_back();
}

}  // namespace app
