#pragma once

#include "engine/core/DataReader.h"

#include <string>

namespace app {

// How the casual policy's person looks, chooses and answers (data/bot.json's "casual"). The times are
// game seconds; why the defaults are what they are is told in the README.
struct CasualSettings {
    // Simple reaction: from seeing the item to the start of the tap.
    double reactionSeconds = 0.25;
    // Moving the finger to the item and pressing it.
    double motorSeconds = 0.3;
    // Choice time per bit of the items in view (log2 of the count plus one).
    double choiceSecondsPerBit = 0.15;
    // Search time per item in view.
    double searchSecondsPerItem = 0.025;
    // The spread of a person's times: each is the mean time above times e^(spread * z), z drawn from
    // a standard normal, so the times are skewed to the slow side as reaction times are.
    double spread = 0.3;
    // The share of taps that go to another item than the best one (never into the last free place).
    double worseTapRate = 0.1;
    // Rewarded ads watched at most per level, over every offer of one (the extra place, the roulette's).
    int adsPerLevel = 1;
    // Coins are paid when held and the price is at most this share of them.
    double coinsShareForPrice = 0.5;

    // The mean time a person takes to find and tap one of `itemsInView` items.
    double MeanSecondsBeforeTap(int itemsInView) const;

    // The "casual" record of `file` in the folders; throws engine::DataError naming file and field.
    static CasualSettings Load(const engine::DataFiles& files, const std::string& file = "bot.json");
};

void Read(engine::DataReader& reader, CasualSettings& settings);

}  // namespace app
