#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsTestFixture.h"
#include "game/stars/ClaimStarsRouletteViewLogic.h"
#include "game/stars/StarsFeature.h"

#include <functional>
#include <vector>

namespace game::testing {

// The real game scene with the local ad network, with the stars' events recorded and matches made
// by tapping items where they show, as a player would.
class StarsTest : public AdsTest {
protected:
    stars::StarsFeature& Stars() { return Hub<stars::StarsFeature>(); }
    stars::ClaimStarsRouletteViewLogic& Roulette() { return Hub<stars::ClaimStarsRouletteViewLogic>(); }

    // Starts on the level after `completeLevels` completed ones, with the stars' events recorded.
    void StartAt(int completeLevels, std::function<void(GameData&)> edit = {}) {
        StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": )" + std::to_string(completeLevels) + "}");
        StartGame(std::move(edit));
        WatchStars();
    }
    void WatchStars() {
        starSubs.push_back(
            Stars().OnStarsSet.Subscribe([this] { deltas.push_back(Stars().lastStarsCountDelta); }));
        starSubs.push_back(
            Stars().OnStarsToClaimSet.Subscribe([this] { claims.push_back(Stars().starsToClaim); }));
        starSubs.push_back(Stars().OnStarSpawn.Subscribe([this](int i) { spawns.push_back(i); }));
        CountMatches();
    }

    // Taps the three items of one group whose items can be reached, one after another; false when
    // no group's items could all be tapped.
    bool MatchOneGroup() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            auto* first = TappableItem();
            if (!first) {
                session->StepSeconds(0.25f);
                continue;
            }
            const int group = first->groupId;
            const size_t matchesBefore = matches;
            Tap(first);
            for (int taps = 1; taps < 3;) {
                if (TapGroup(group)) {
                    ++taps;
                } else {
                    session->StepSeconds(0.1f);
                    if (++attempt > 40) {
                        return false;
                    }
                }
            }
            for (int frames = 0; frames < 120 && matches == matchesBefore; ++frames) {
                session->Step();
            }
            return matches > matchesBefore;
        }
        return false;
    }
    void CountMatches() {
        starSubs.push_back(Items().OnLastMatchedItemsSet.Subscribe([this] { ++matches; }));
    }
    // Matches until the level completes.
    void CompleteLevel() {
        for (int i = 0; i < 20 && ItemsInBox() > 0; ++i) {
            ASSERT_TRUE(MatchOneGroup());
        }
        for (int frames = 0; frames < 240 && Levels().state == levels::EnumLevelState::Running; ++frames) {
            session->Step();
        }
        ASSERT_EQ(Levels().state, levels::EnumLevelState::LevelComplete);
    }
    int ItemsInBox() {
        int count = 0;
        for (auto* item : Items().items) {
            count +=
                item->state == items::EnumItemState::None && item->gameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }
    // A finger on the button where it shows.
    void Press(engine::Button& button) {
        const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        session->TapAt(rect->ScreenRect().Center());
    }

    std::vector<int> deltas;
    std::vector<int> claims;
    std::vector<int> spawns;
    size_t matches = 0;
    std::vector<engine::Subscription> starSubs;
};

}  // namespace game::testing
