#pragma once

#include "app/bot/BotPolicy.h"

namespace app {

// Plays like a sensible person: first an item that completes a match, then one whose group already
// has the most items in the tray, then one of the group with the most reachable copies; ties go to
// the lowest item id. So the last free place never takes an item that completes nothing while a
// match is in reach; when none is, it waits while the heap still moves (a better item may come up),
// then takes the least bad item.
class GreedyPolicy : public BotPolicy {
public:
    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override;

private:
    struct Rank;
    static Rank RankOf(const BoardSnapshot& board, const BoardSnapshot::Candidate& candidate);
};

}  // namespace app
