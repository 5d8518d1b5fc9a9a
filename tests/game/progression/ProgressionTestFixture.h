#pragma once

#include "engine/core/JsonFieldWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/frame/StoredDataJson.h"
#include "game/hints/HintsFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/ChestsProgressViewsLogic.h"
#include "game/progression/RewardViewFeature.h"
#include "game/stars/StarsTestFixture.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

#include <string>
#include <tuple>
#include <vector>

namespace game::testing {

// The real game scene with the house ads, the progression's hubs at hand, every landing of a flight
// recorded, and the chest views and the reward view pressed where they show.
class ProgressionTest : public StarsTest {
protected:
    using EnumChest = game::EnumChest;
    using EnumStuff = collect::EnumStuff;
    static constexpr const char* kStarsChest = "Canvas/Lobby/Pages/Content/MainMenu/Chests/StarsChest";
    static constexpr const char* kLevelsChest = "Canvas/Lobby/Pages/Content/MainMenu/Chests/LevelsChest";
    static constexpr const char* kOpen = "Canvas/RewardView/OpenBtnView/OpenBtn";
    static constexpr const char* kClaim = "Canvas/RewardView/ClaimBtnView/ClaimBtn";

    progression::ChestsFeature& Chests() { return Hub<progression::ChestsFeature>(); }
    progression::RewardViewFeature& RewardView() { return Hub<progression::RewardViewFeature>(); }
    progression::ChestsProgressViewsLogic& ChestViews() {
        return Hub<progression::ChestsProgressViewsLogic>();
    }
    collect::CollectStuffEffectFeature& Collect() { return Hub<collect::CollectStuffEffectFeature>(); }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    hints::HintsFeature& Hints() { return Hub<hints::HintsFeature>(); }

    // A returning player in the lobby with these chests stored (JSON entries of "chests").
    void StartInLobbyWith(const std::string& chests, std::function<void(GameData&)> edit = {},
                          int completeLevels = 1) {
        StoreRecord(
            fmt::format(R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":{},"coins":200,)"
                        R"("hints":3,"lives":{{"livesCount":3,"lastUseTicks":{}}},"chests":[{}]}})",
                        completeLevels, runtime.clock.LocalNow().ticks, chests));
        StartInLobby(1, std::move(edit));
        Record();
        starSubs.clear();
        WatchStars();
        landingSubs.clear();
        WatchLandings();
        Settle(1.0f);
    }
    void WatchLandings() {
        landingSubs.push_back(Collect().OnStuffCollected.Subscribe(
            [this](EnumStuff stuff, int count, bool last) { landings.emplace_back(stuff, count, last); }));
    }
    std::vector<int> Shares(EnumStuff stuff) const {
        std::vector<int> shares;
        for (const auto& [s, count, last] : landings) {
            if (s == stuff) {
                shares.push_back(count);
            }
        }
        return shares;
    }
    // Steps until no icon is in the air (at most `seconds`).
    void StepUntilLanded(float seconds = 8.0f) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60.0f); ++frames) {
            session->Step();
            if (Collect().IconsInFlight() == 0 && Collect().AmountInFlight(EnumStuff::Stars) == 0 &&
                Collect().AmountInFlight(EnumStuff::CoinsAtLobby) == 0 &&
                Collect().AmountInFlight(EnumStuff::Lives) == 0 && ChestViews().StarsScheduled() == 0) {
                return;
            }
        }
    }
    bool Reaches(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        return object && object->ActiveInHierarchy() &&
               engine::UiInputSystem::PressReaches(session->Scene(), *object);
    }
    // Collect on the chest's view, open, and claim once the claim button takes a press.
    void OpenAndClaim(const char* chestView) {
        TapUi(chestView);
        ASSERT_TRUE(RewardView().IsShown());
        TapUi(kOpen);
        for (int frames = 0; frames < 60 * 5 && !Reaches(kClaim); ++frames) {
            session->Step();
        }
        TapUi(kClaim);
    }
    bool Shown(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        return object && object->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "";
    }
    // The record the store holds now: what a kill would leave.
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(store.GetString("LocalData").value_or(""), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }
    int SavedChest(EnumChest chest) {
        for (const auto& entry : SavedRecord().chests) {
            if (entry.chest == chest) {
                return entry.progress;
            }
        }
        return 0;
    }
    nlohmann::ordered_json DumpedHubs() {
        engine::JsonFieldWriter writer;
        session->Scenes().Describe(writer);
        return writer.Result().value("hubs", nlohmann::ordered_json::object());
    }
    // The next scene on the same store: after a quit's save, or as after a kill (no save but the ones
    // already written at the end of earlier frames).
    void Relaunch(bool save) {
        landingSubs.clear();
        landings.clear();
        starSubs.clear();
        session->Relaunch(save);
        session->RunLoader();
        session->Step();
        WatchLandings();
    }

    // Plays the level from the lobby to its complete view, declining the stars' multiplier: the stars
    // claimed (a claim view shows when a rewarded ad is ready).
    int PlayLevelAndClaim() {
        PressPlay();
        Settle(1.0f);
        CompleteLevel();
        DeclineStarsClaimIfShown();
        return claims.empty() ? 0 : claims.back();
    }
    // The shipped data with the stars chest full at `most` and the rewards given.
    static std::function<void(GameData&)> StarsChest(int most, int coins = 100, int lives = 0,
                                                     int hints = 2) {
        return [=](GameData& d) {
            for (auto& row : d.progression.chests.chestSettingsList) {
                if (row.chest == game::EnumChest::Stars) {
                    row = progression::ChestSettings{game::EnumChest::Stars, coins, hints, lives, most};
                }
            }
        };
    }

    std::vector<std::tuple<EnumStuff, int, bool>> landings;
    std::vector<engine::Subscription> landingSubs;
};

}  // namespace game::testing
