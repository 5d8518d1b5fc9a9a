#pragma once

#include "app/bot/BotPolicy.h"

namespace app {

// Plays like a sensible person: first an item that completes a match, then one whose group already
// has the most items in the tray, then one of the group with the most reachable copies; ties go to
// the lowest item id. So the last free place never takes an item that completes nothing while a
// match is in reach; when none is, it waits while the heap still moves (a better item may come up),
// for a few looks at most, then takes the least bad item. With one place left and no match in
// reach it first watches the ad for the extra place, when the button has one ready; once for each
// time it comes to that, so an ad that ends without the place is not asked for again and again.
// The game's offers (more time, a cleared tray, lives, hints, the stars' multiplier) it declines:
// its figures tell what the board and the countdown allow, not what ads and coins buy.
class GreedyPolicy : public BotPolicy {
public:
    static constexpr int kDefaultPatienceLooks = 5;

    explicit GreedyPolicy(int patienceLooks = kDefaultPatienceLooks) : _patienceLooks(patienceLooks) {}

    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override;

private:
    struct Rank;
    static Rank RankOf(const BoardSnapshot& board, const BoardSnapshot::Candidate& candidate);

    int _patienceLooks;
    int _looksWaited = 0;           // in a row, for a heap that still moves
    bool _extraPlaceAsked = false;  // since one place came to be left
};

}  // namespace app
