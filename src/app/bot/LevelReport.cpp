/*
 * Keeps the lists of offers a level brought and turns the report into JSON. Met and WasMet work on
 * the names of offers seen, while WasTaken searches the separate list of answered openings, so an
 * offer can be met and not yet taken.
 */
#include "app/bot/LevelReport.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The result is still in seconds, only rounded to three decimals: 12.34567 becomes 12346 / 1000 =
// 12.346.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

void LevelReport::Met(const std::string& offer) {
    if (!WasMet(offer)) {
        offers.push_back(offer);
    }
}

bool LevelReport::WasMet(const std::string& offer) const {
    return std::find(offers.begin(), offers.end(), offer) != offers.end();
}

// True for a recorded opening whatever its choice, so an offer that was declined counts here as
// well.
bool LevelReport::WasTaken(const std::string& offer) const {
    return std::any_of(offersTaken.begin(), offersTaken.end(),
                       [&offer](const OfferTaken& taken) { return taken.offer == offer; });
}

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here changes
// the text of the report.
nlohmann::ordered_json LevelReport::ToJson() const {
    nlohmann::ordered_json j;
    j["levelId"] = levelId;
    j["levelLoopId"] = levelLoopId;
    j["startedBy"] = startedBy;
    j["outcome"] = ToString(outcome);
    j["items"] = items;
    j["taps"] = taps;
    j["matches"] = matches;
    j["hintsUsed"] = hintsUsed;
    j["seconds"] = Milliseconds(seconds);
    j["timerSecondsAtStart"] = timerSecondsAtStart;
    // Null when no countdown ran, which keeps that case apart from a countdown that ended at 0.
    j["timeLeft"] = timeLeft ? nlohmann::ordered_json(*timeLeft) : nlohmann::ordered_json();
    j["coins"] = coins;
    j["coinsSpent"] = coinsSpent;
    j["lives"] = lives;
    j["livesLost"] = livesLost;
    j["livesWaitSeconds"] = Milliseconds(livesWaitSeconds);
    j["stars"] = stars;
    j["offers"] = offers;
    // Created as an array so that a level without offers writes [] and not null.
    nlohmann::ordered_json taken = nlohmann::ordered_json::array();
    for (const OfferTaken& entry : offersTaken) {
        taken.push_back({{"offer", entry.offer}, {"choice", ToString(entry.choice)}});
    }
    j["offersTaken"] = std::move(taken);
    nlohmann::ordered_json answered = nlohmann::ordered_json::array();
    for (const PromptAnswer& entry : prompts) {
        answered.push_back({{"prompt", entry.prompt}, {"answer", entry.answer}});
    }
    j["prompts"] = std::move(answered);
    j["completeLevelsCount"] = completeLevelsCount;
    return j;
}

}  // namespace app
