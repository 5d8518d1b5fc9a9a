#pragma once

#include "app/bot/BotPolicy.h"
#include "app/bot/BotSettings.h"

namespace app {

// Plays like a sensible person: first an item that completes a match, then one whose group already
// has the most items in the tray, then one of the group with the most reachable copies; ties go to
// the lowest item id. So the last free place never takes an item that completes nothing while a
// match is in reach; when none is, it waits while the heap still moves (a better item may come up),
// for a few looks at most, then takes the least bad item.
//
// Where that best tap would fill the last free place without a match, or no item can be reached,
// it uses a hint (the board's hint button, while it takes a press and its badge shows a hint left;
// never with none, which would open the hints offer). Else, with one place left and no match in
// reach, it watches the ad for the extra place when the button has one ready; each of these once
// for each time it comes to that, so a press that changes nothing is not repeated again and again.
//
// The game's offers it answers as a player who wants to go on: the rewarded ad when its button
// takes a press (at the stars' roulette only while the arrow stands on the top multiplier, which
// it waits for), else coins when the balance covers the price (more time only when the items left
// fit the bought seconds at its pace), else no thanks once that button takes a press. With no life
// in hand it opens the get-more-lives offer and answers it the same way.
class GreedyPolicy : public BotPolicy {
public:
    static constexpr int kDefaultPatienceLooks = 5;
    // The seconds besides the taps that a level's end takes: the last match's flight and clearing.
    static constexpr double kEndSeconds = 1.5;

    explicit GreedyPolicy(double secondsPerTap = BotSettings{}.tapIntervalSeconds,
                          int patienceLooks = kDefaultPatienceLooks)
        : _secondsPerTap(secondsPerTap), _patienceLooks(patienceLooks) {}

    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;
    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                           const BoardSnapshot& board) override;
    bool AsksForLives(const BoardSnapshot& board) override;
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override;

    // The hint is the better move: the best tap would fill the last free place with no match, or
    // no item is in reach while some lie in the box.
    static bool HintWanted(const BoardSnapshot& board);

private:
    struct Rank;
    static Rank RankOf(const BoardSnapshot& board, const BoardSnapshot::Candidate& candidate);
    // The best-ranked candidate; nullptr when none is in reach.
    static const BoardSnapshot::Candidate* Best(const BoardSnapshot& board, Rank* rank = nullptr);
    // The coins button's purchase is worth its price now.
    bool WorthCoins(const BoardSnapshot::OpenOffer& offer, const BoardSnapshot& board) const;
    std::optional<std::string> ChooseHint(const BoardSnapshot& board);

    double _secondsPerTap;
    int _patienceLooks;
    int _looksWaited = 0;           // in a row, for a heap that still moves
    bool _extraPlaceAsked = false;  // since one place came to be left
    // The tray and badge the last hint press was made on: a press that changed neither is not
    // repeated on the same board.
    std::optional<std::pair<std::vector<int>, int>> _hintPressedOn;
};

}  // namespace app
