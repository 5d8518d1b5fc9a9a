#pragma once

#include "app/bot/BoardSnapshot.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Describable;
}
namespace game::items {
class ItemRefs;
}

namespace app {

class ScenarioRunner;
struct OfferView;

// Looks at the running game the way a player does: the tray, the items the finger can reach (the
// touch ray through a point of the item's silhouette hits that item first), the shown views. The
// tray and the items are read from what the scenes describe of themselves, as the dump shows them.
class BoardObserver {
public:
    explicit BoardObserver(ScenarioRunner& runner) : _runner(runner) {}

    // The board now; offers are left empty (only the level's start tells which views are new), the open
    // offers are filled in.
    BoardSnapshot Capture();
    // The board's hint button as it shows now; none while it is hidden.
    std::optional<BoardSnapshot::HintButton> Hint() const;
    // One offer's view as it shows now: its answers that take a press, its labels.
    BoardSnapshot::OpenOffer LookAt(const OfferView& offer) const;
    // Paths of the views shown now.
    std::vector<std::string> ShownViews() const;
    // The hubs as the scenes describe them (the dump's "hubs"); an empty object without a game scene.
    nlohmann::ordered_json Hubs() const;
    // The lives hub as it describes itself (the "hubs" object), cheap enough for every frame.
    nlohmann::ordered_json LivesHubs() const;
    // The "hubs" one hub describes of itself: for a read on each of its events, where describing every
    // scene would cost more than the look.
    static nlohmann::ordered_json HubsOf(const engine::Describable& hub);
    // A whole-number field of a described hub, or `fallback` when the hub or field is missing.
    static int Field(const nlohmann::ordered_json& hubs, const char* hub, const char* field,
                     int fallback = 0);
    // The first whole number in a label's text ("+30<size=50>sec" reads 30, "Claim x5" reads 5).
    static std::optional<int> NumberIn(std::string_view text);
    // No life in hand and lives not unlimited, as the described lives hub tells.
    static bool OutOfLives(const nlohmann::ordered_json& hubs);

private:
    void CaptureTray(BoardSnapshot& board, const nlohmann::ordered_json& described);
    void CaptureItems(BoardSnapshot& board, const nlohmann::ordered_json& described);
    void CaptureUi(BoardSnapshot& board);
    void CaptureOffers(BoardSnapshot& board);
    static void CaptureHubs(BoardSnapshot& board, const nlohmann::ordered_json& described);
    // The camera's ray through the item's middle part meets the item first: its top shows.
    bool TopVisible(const game::items::ItemRefs& item) const;

    ScenarioRunner& _runner;
};

}  // namespace app
