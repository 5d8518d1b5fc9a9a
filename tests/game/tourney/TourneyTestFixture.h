#pragma once

#include "engine/services/LocalConnectivityService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/connectivity/InternetConnectionFeature.h"
#include "game/frame/StoredDataJson.h"
#include "game/tourney/TourneyFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"
#include "helpers/board_player.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace game::testing {

// The real game scene of a returning player who has unlocked tourneys (3 classic levels done), with
// coins and lives, online, and the house ads in their deterministic mode. The opponent waits a long
// time before its first step unless a test sets it going.
class TourneyTest : public AdsTest {
protected:
    using State = levels::EnumLevelState;
    using ItemState = items::EnumItemState;

    static constexpr const char* kSlot = "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot";
    static constexpr const char* kOpenBtn =
        "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot/OpenTourneyBtn";
    static constexpr const char* kNotReadyBtn =
        "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot/TourneyNotReadyBtn";
    static constexpr const char* kEntry = "Canvas/TourneyEntryView";
    static constexpr const char* kFree = "Canvas/TourneyEntryView/StartForFreeBtn";
    static constexpr const char* kAd = "Canvas/TourneyEntryView/StartForAdBtn";
    static constexpr const char* kCoins = "Canvas/TourneyEntryView/StartForCoinsBtn";
    static constexpr const char* kEntryClose = "Canvas/TourneyEntryView/CloseBtn";
    static constexpr const char* kPrizeGet = "Canvas/TourneyRewardView/GetBtn";
    static constexpr const char* kPrizeClose = "Canvas/TourneyRewardView/CloseBtn";
    static constexpr const char* kLostOk = "Canvas/TourneyFailedView/OkBtn";

    // The record of a returning player who gave a name; `extra` adds fields (a leading comma each).
    static std::string PlayerRecord(int played = 0, int lives = 3, const std::string& extra = "",
                                    const std::string& name = "Sam") {
        return fmt::format(
            R"({{"dataVersion":1.0,"sessionsCount":2,"completeLevelsCount":3,"coins":500,"playerName":"{}",)"
            R"("tourneysCountPlayed":{},"lives":{{"livesCount":{},"lastUseTicks":639355968000000000}}{}}})",
            name, played, lives, extra);
    }
    static void Calm(GameData& data) {
        data.tourney.aiDelayAtStart = 10000.0f;
        data.tourney.delayBeforeGoingToLobby = 2.0f;
        data.tourney.countDownDuration = 3.0f;
    }
    void StartLobby(const std::string& record = PlayerRecord(), std::function<void(GameData&)> edit = {}) {
        StoreRecord(record);
        StartInLobby(1, [edit](GameData& data) {
            Calm(data);
            if (edit) {
                edit(data);
            }
        });
        Record();
        Settle(1.0f);
        ASSERT_EQ(Levels().state, State::Lobby);
    }
    // From the lobby's open-tourney button through the entry view's start (for free the first
    // time, else for coins, unless `start` names a button).
    void EnterTourney(const char* start = nullptr) {
        TapUi(kOpenBtn);
        session->Step();
        ASSERT_TRUE(Shown(kEntry));
        if (!start) {
            start = Tourney().tourneysCountPlayed == 0 ? kFree : kCoins;
        }
        TapUi(start);
        session->Step();
        ASSERT_EQ(Levels().state, State::Running);
        ASSERT_TRUE(Levels().currentLevelVsOpponent);
        Settle(2.0f);
    }

    bool Shown(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        return object && object->ActiveInHierarchy();
    }
    bool Reachable(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        return object && object->ActiveInHierarchy() &&
               engine::UiInputSystem::PressReaches(session->Scene(), *object);
    }
    void Tap(const std::string& path) {
        TapUi(path);
        session->Step();
    }
    using GameTest::Tap;

    tourney::TourneyFeature& Tourney() { return Hub<tourney::TourneyFeature>(); }
    wallet::CoinsFeature& Coins() { return Hub<wallet::CoinsFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    engine::LocalConnectivityService& Connection() {
        return dynamic_cast<engine::LocalConnectivityService&>(runtime.services.Connectivity());
    }
    void GoOffline() {
        Connection().SetOnline(false);
        session->StepFrames(3);
    }
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(store.GetString("LocalData").value_or(""), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }

    int CountItems(ItemState state, bool opponent) {
        int n = 0;
        for (auto* item : Items().items) {
            n += item->state == state && item->usedByOpponent == opponent ? 1 : 0;
        }
        return n;
    }
    // Groups whose items all lie in the box, in item-list order.
    std::vector<int> GroupsInTheBox() {
        std::vector<int> groups;
        for (auto* item : Items().items) {
            const auto of = ItemsOfGroup(item->groupId);
            const bool whole =
                std::all_of(of.begin(), of.end(), [](auto* i) { return i->state == ItemState::None; });
            if (whole && std::find(groups.begin(), groups.end(), item->groupId) == groups.end()) {
                groups.push_back(item->groupId);
            }
        }
        return groups;
    }
    // Taps the three items of the group, each through the pointer; the match follows.
    void MatchGroup(int group) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(TapGroup(group), nullptr) << "no reachable item of group " << group;
        }
        Settle(1.0f);
    }
    // Matches every group but the last by taps; returns the last group.
    int MatchAllButOne() {
        auto groups = GroupsInTheBox();
        for (size_t i = 0; i + 1 < groups.size(); ++i) {
            MatchGroup(groups[i]);
        }
        return groups.back();
    }
    // Waits for the board's end and the return to the lobby.
    void WaitForLobby(float most = 8.0f) {
        for (float t = 0; t < most && Levels().state != State::Lobby; t += 0.1f) {
            session->StepSeconds(0.1f);
        }
        ASSERT_EQ(Levels().state, State::Lobby);
        session->Step();
    }
};

}  // namespace game::testing
