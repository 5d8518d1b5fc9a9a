#pragma once

#include "app/bot/OfferTaken.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

// The board as a player sees it at one moment: what lies in the tray, which items a finger can
// reach, and which offers (pop-up views) are shown. Policies choose from it and from nothing else.
struct BoardSnapshot {
    // A free item in the box that the touch ray through `point` reaches first.
    struct Candidate {
        int itemId = 0;
        int groupId = 0;
        glm::vec2 point{0.0f};  // screen pixels, top-left origin
        // The camera's ray through the item's middle (or a point a few pixels from it) meets this item
        // first: its top shows, as an eye sees it at a glance, not only an edge of it between others.
        bool topVisible = false;
    };
    struct ButtonState {
        std::string path;
        bool interactable = false;
    };
    // One of the game's offers (OfferView) shown now, with the answers whose buttons a press reaches
    // and takes now: an ad button shows only with an ad ready, a no-thanks button fades in first.
    struct OpenOffer {
        std::string name;                  // LevelReport::kTimeIsUp, ...
        std::string view;                  // path of its view
        std::vector<OfferChoice> choices;  // of Ad, Coins and Declined, in that order
        // The coins button's price and what it gives, as its labels read; none without such a label.
        std::optional<int> price;
        std::optional<int> reward;
        // The roulette's multiplier as its multiply button reads now, and the highest of its dial's
        // zones; none on an offer without a roulette.
        std::optional<int> multiplier;
        std::optional<int> topMultiplier;
        double seconds = 0.0;  // the game time of the look

        bool Offers(OfferChoice choice) const;
    };
    // The board's hint button while it shows.
    struct HintButton {
        std::string path;
        bool takesPress = false;  // enabled and on top where the finger lands
        int shownCount = 0;       // the count on its badge; 0 while it shows the plus sign instead
    };

    std::vector<int> trayGroups;          // group of each item in the opened places, front to back
    int freePlaces = 0;                   // opened places holding no item
    std::vector<Candidate> candidates;    // in item id order
    int itemsLeft = 0;                    // items of the level not matched yet, in the box or the tray
    bool heapMoving = false;              // some body of the box is awake
    std::vector<std::string> shownViews;  // every view shown now, by path
    // The open offers by name, then by path every other view shown now that was not when the level
    // began (the game's flow views aside).
    std::vector<std::string> offers;
    std::vector<OpenOffer> openOffers;  // the game's offers shown now, in OfferView::All's order
    std::vector<ButtonState> buttons;   // active buttons, by path
    // The button that opens the extra tray place for a rewarded ad, while it shows.
    std::optional<ButtonState> extraPlace;
    std::optional<HintButton> hint;
    bool adPending = false;   // an ad passed the gate and has not ended: the game waits for it
    bool outOfLives = false;  // no life in hand and lives not unlimited: no level may start
    int coins = 0;            // the coin balance
    int coinsShown = 0;       // the balance the counter shows (coins still flying are not in it)

    // Items of the group in the tray.
    int InTray(int groupId) const;
    // Reachable free items of the group.
    int Reachable(int groupId) const;
    // Items still in the box, reachable or not: the taps the level still needs.
    int ItemsInBox() const;
    // Coins an offer's purchase can spend now: what is both held and shown.
    int SpendableCoins() const;
    // Three of one group wait in the tray: the match comes on the next frame.
    bool MatchPending() const;
    // A reachable item completes a match in the tray.
    bool MatchInReach() const;
    // One free place is left, no match waits or is in reach and the extra place button shows: the
    // moment to watch the ad for the extra place (the button may still wait for its ad to load).
    bool ExtraPlaceWanted() const;
};

}  // namespace app
