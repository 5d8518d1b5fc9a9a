/*
 * Translates lobby pages to and from their names through one table, so both directions agree. A
 * new page needs a row here.
 */
#include "game/lobby/EnumLobbyPage.h"

#include <array>
#include <utility>

namespace game::lobby {
namespace {

constexpr std::array<std::pair<EnumLobbyPage, std::string_view>, 4> kNames{{
    {EnumLobbyPage::None, "None"},
    {EnumLobbyPage::MainMenu, "MainMenu"},
    {EnumLobbyPage::Shop, "Shop"},
    {EnumLobbyPage::Leaderboard, "Leaderboard"},
}};

}  // namespace

const char* ToString(EnumLobbyPage page) {
    for (const auto& [value, name] : kNames) {
        if (value == page) {
            // A string_view need not end in a zero, but these come from literals and do; keep the
            // table to literals.
            return name.data();
        }
    }
    return "?";
}

// The match is exact, so "shop" fails, and out then keeps its old value.
bool FromName(std::string_view name, EnumLobbyPage& out) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace game::lobby
