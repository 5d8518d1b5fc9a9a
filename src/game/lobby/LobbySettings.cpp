/*
 * Reads the lobby's settings and refuses values that its page strip and menus could not work with.
 * Plain numbers are checked as they are read; the page order, the time range and the threshold are
 * read first and then checked as a whole. Each refusal names the field, down to the index within
 * the page order.
 */
#include "game/lobby/LobbySettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace game::lobby {
namespace {

void CheckPagesOrder(const engine::DataReader& r, const std::vector<EnumLobbyPage>& pages) {
    if (pages.empty()) {
        r.Fail("pagesOrder", "must name at least the main menu");
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string field = fmt::format("pagesOrder[{}]", i);
        if (pages[i] == EnumLobbyPage::None) {
            r.Fail(field, "must name a page, not None");
        }
        // A "?" from ToString is taken as the sign of a value that matches no page.
        if (std::string_view(ToString(pages[i])) == "?") {
            r.Fail(field, "names no page");
        }
        // Searches only the entries before this one, so the repeat is blamed and not the first
        // mention: {Shop, MainMenu, Shop} fails at pagesOrder[2].
        if (std::find(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(i), pages[i]) !=
            pages.begin() + static_cast<std::ptrdiff_t>(i)) {
            r.Fail(field, fmt::format("names {} a second time", ToString(pages[i])));
        }
    }
    if (std::find(pages.begin(), pages.end(), EnumLobbyPage::MainMenu) == pages.end()) {
        r.Fail("pagesOrder", "must hold MainMenu: the lobby opens on it");
    }
}

}  // namespace

void Read(engine::DataReader& r, LobbySettings& s) {
    using engine::DataChecks;
    DataChecks::Number(r, "bottomMenuIconPunchPower", s.bottomMenuIconPunchPower, 0.0f, 10.0f);
    DataChecks::Seconds(r, "bottomMenuIconPunchTime", s.bottomMenuIconPunchTime,
                        DataChecks::kMostEffectSeconds);
    r.Required("lobbyPagesSwitchEase", s.lobbyPagesSwitchEase);
    // The snap's duration divides by it.
    DataChecks::Number(r, "lobbyPagesSwitchSpeed", s.lobbyPagesSwitchSpeed, 0.0f, 1e6f,
                       DataChecks::From::AboveZero);
    r.Required("lobbyPagesSwitchTimeRange", s.lobbyPagesSwitchTimeRange);
    r.Required("lobbyPagesSwitchTreshhold", s.lobbyPagesSwitchTreshhold);
    r.Required("pagesOrder", s.pagesOrder);
    CheckPagesOrder(r, s.pagesOrder);
    const glm::vec2 range = s.lobbyPagesSwitchTimeRange;
    // Negated comparisons let NaN fail too. The snap clamps its duration to this range, which
    // needs min <= max.
    if (!(range.x >= 0.0f) || !(range.x <= range.y) || !(range.y <= DataChecks::kMostEffectSeconds)) {
        r.Fail("lobbyPagesSwitchTimeRange",
               fmt::format("must be (min, max) with 0 <= min <= max <= {} s, not ({}, {})",
                           DataChecks::kMostEffectSeconds, range.x, range.y));
    }
    if (!(s.lobbyPagesSwitchTreshhold > 0.0f && s.lobbyPagesSwitchTreshhold <= 1.0f)) {
        // 0 would turn every tap into a page change; above 1 no swipe could ever reach it.
        r.Fail("lobbyPagesSwitchTreshhold", "must be above 0 and at most 1");
    }
}

}  // namespace game::lobby
