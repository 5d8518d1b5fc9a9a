#include "game/lobby/LobbySettings.h"

#include "engine/core/DataReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace game::lobby {
namespace {

using engine::Ease;

constexpr std::array<std::pair<Ease, std::string_view>, 25> kEaseNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},         {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

void ReadEase(const engine::DataReader& r, const char* field, Ease& out) {
    if (!r.Has(field)) {
        r.Fail(field, "is missing");
    }
    const auto& node = r.Node().at(field);
    if (node.is_number_integer()) {
        const auto value = node.get<int64_t>();
        if (value < 0 || value >= static_cast<int64_t>(kEaseNames.size())) {
            r.Fail(field, fmt::format("names no ease: {}", value));
        }
        out = static_cast<Ease>(value);
        return;
    }
    if (node.is_string()) {
        const auto name = node.get<std::string>();
        for (const auto& [ease, text] : kEaseNames) {
            if (text == name) {
                out = ease;
                return;
            }
        }
        r.Fail(field, fmt::format("names no ease: \"{}\"", name));
    }
    r.Fail(field, "must be an ease's name or number");
}

void CheckPagesOrder(const engine::DataReader& r, const std::vector<EnumLobbyPage>& pages) {
    if (pages.empty()) {
        r.Fail("pagesOrder", "must name at least the main menu");
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string field = fmt::format("pagesOrder[{}]", i);
        if (pages[i] == EnumLobbyPage::None) {
            r.Fail(field, "must name a page, not None");
        }
        if (std::string_view(ToString(pages[i])) == "?") {
            r.Fail(field, "names no page");
        }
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
    r.Required("bottomMenuIconPunchPower", s.bottomMenuIconPunchPower);
    r.Required("bottomMenuIconPunchTime", s.bottomMenuIconPunchTime);
    ReadEase(r, "lobbyPagesSwitchEase", s.lobbyPagesSwitchEase);
    r.Required("lobbyPagesSwitchSpeed", s.lobbyPagesSwitchSpeed);
    r.Required("lobbyPagesSwitchTimeRange", s.lobbyPagesSwitchTimeRange);
    r.Required("lobbyPagesSwitchTreshhold", s.lobbyPagesSwitchTreshhold);
    r.Required("pagesOrder", s.pagesOrder);
    CheckPagesOrder(r, s.pagesOrder);
    if (!(s.lobbyPagesSwitchSpeed > 0.0f)) {
        // The snap's duration divides by it.
        r.Fail("lobbyPagesSwitchSpeed", "must be above 0");
    }
    const glm::vec2 range = s.lobbyPagesSwitchTimeRange;
    if (!(range.x >= 0.0f) || !(range.x <= range.y)) {
        r.Fail("lobbyPagesSwitchTimeRange",
               fmt::format("must be (min, max) with 0 <= min <= max, not ({}, {})", range.x, range.y));
    }
    if (!(s.lobbyPagesSwitchTreshhold > 0.0f && s.lobbyPagesSwitchTreshhold <= 1.0f)) {
        // 0 would turn every tap into a page change; above 1 no swipe could ever reach it.
        r.Fail("lobbyPagesSwitchTreshhold", "must be above 0 and at most 1");
    }
}

}  // namespace game::lobby
