#pragma once

#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/InterstitialAdsLogic.h"
#include "game/ads/RewardedAdsLogic.h"

#include <string>
#include <vector>

namespace game::testing {

// The real game scene with the local ad network in its deterministic mode, and a record of every
// event the ads hub raises.
class AdsTest : public GameTest {
protected:
    using Type = ads::EnumAdType;
    using Placement = ads::EnumAdPlacementType;

    engine::LocalAdService& Network() {
        return dynamic_cast<engine::LocalAdService&>(runtime.services.Ads());
    }
    ads::AdsFeature& Ads() { return Hub<ads::AdsFeature>(); }
    ads::RewardedAdsLogic& RewardedAdapter() { return Hub<ads::RewardedAdsLogic>(); }
    ads::InterstitialAdsLogic& InterstitialAdapter() { return Hub<ads::InterstitialAdsLogic>(); }
    engine::Button& OpenPlaceBtn() { return *Levels().refs.openPlaceBtn; }

    // Starts the game with the ad events recorded; the service initialises and the first loads land
    // within the settling.
    void StartGame(std::function<void(GameData&)> edit = {}) {
        Start(1, std::move(edit));
        Record();
        Settle(1.0f);
    }
    void Record() {
        auto& ads = Ads();
        subs.push_back(ads.OnLoaded.Subscribe(
            [this](ads::EnumAdType t) { events.push_back(std::string("loaded ") + ads::ToString(t)); }));
        subs.push_back(ads.OnTriggered.Subscribe([this] { events.push_back("triggered"); }));
        subs.push_back(ads.OnShow.Subscribe([this] { events.push_back("show"); }));
        subs.push_back(ads.OnDisplayed.Subscribe(
            [this](bool ok) { events.push_back(ok ? "displayed" : "display failed"); }));
        subs.push_back(
            ads.OnWatched.Subscribe([this](bool w) { events.push_back(w ? "watched" : "not watched"); }));
    }
    // The events other than loads, since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        for (auto& e : events) {
            if (e.rfind("loaded", 0) != 0) {
                out.push_back(e);
            }
        }
        events.clear();
        return out;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // A finger on the extra place button, where it shows on screen, then one frame for the callbacks.
    void TapOpenPlace() {
        const auto* rect = OpenPlaceBtn().gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        session->TapAt(rect->ScreenRect().Center());
    }
    bool PlaceOpened() { return Levels().additionalPlaceOpened; }
    void StepReal(float seconds) { session->StepSeconds(seconds); }
    double RealTime() { return runtime.time.RealTime(); }

    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
};

}  // namespace game::testing
