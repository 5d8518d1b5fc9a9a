#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/OfferAd.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class View;
}  // namespace engine
namespace game::ads {
class AdsFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::stars {

class StarsFeature;

// What both claim views share. When a level with stars completes, the view shows if a rewarded ad
// for StarsMultiply is ready, else the stars are claimed at once with no view (and so are zero
// stars: an ad would multiply nothing). While the view is open the multiply button takes a click
// only while that ad is ready, looked at again each real second, on every load, after every click
// and at every end of the ad. The ad's results count only for this view's own request and only
// while the view is shown (a late result never pays the next level). Opening marks the claim pending
// in the record; the claim clears it.
class ClaimStarsViewLogicBase : public engine::Component {
public:
    bool IsOpen() const { return _open; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the view (the shade and the view are already shown, the claim marked pending).
    virtual void Show() = 0;
    virtual engine::View& View() const = 0;
    virtual engine::Button& MultiplyBtn() const = 0;
    // Whether the multiply button may take a click besides the ad being ready.
    virtual bool MayMultiply() const { return true; }
    virtual void OnAdRewarded() = 0;
    // The ad ended unrewarded: displayed is false when it failed to display.
    virtual void OnAdEnded(bool displayed) = 0;

    void RefreshMultiplyBtn();
    // Asks for the ad; false when the gate refused it.
    bool RequestAd();
    // SetStarsToClaim(starsCount), and the view and the shade hide.
    void ClaimAndClose();
    void Close();

    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    ads::AdsFeature* _ads = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    std::vector<engine::Subscription> _subscriptions;

private:
    void TryShow();
    void Open();
    void KeepRefreshing();

    bool _open = false;
    bool _displayFailed = false;
};

}  // namespace game::stars
