#pragma once

#include <functional>
#include <string>

namespace engine {
class RandomStream;
}

namespace game::tourney {

class TourneyFeature;

// Where the flow meets the names and countries of both sides: the player's country, the opponent
// of a tourney (name and country from one entry) and the name prompt before the first entry. Until
// the opponent list and the prompt are in the game, the player is from "us", the opponent is named
// from the settings' opponentNames and is from "us" too, and no name is asked for.
class TourneyNamesStandIn {
public:
    struct Opponent {
        std::string name;
        std::string countryCode;
    };

    explicit TourneyNamesStandIn(const TourneyFeature& tourney) : _tourney(tourney) {}

    // The stored country, else "us".
    std::string PlayerCountryCode() const;
    Opponent ChooseOpponent(engine::RandomStream& tourneyStream) const;
    bool NameNeeded() const { return false; }
    // Opens the name prompt; onConfirmed runs once it closed.
    void Open(const std::function<void()>& onConfirmed) const { onConfirmed(); }

private:
    const TourneyFeature& _tourney;
};

}  // namespace game::tourney
