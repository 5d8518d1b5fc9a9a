#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/tourney/EnumTourneyPriceType.h"

#include <memory>
#include <vector>

namespace game::levels {
class LevelsFeature;
class LevelCompleteViewFeature;
}  // namespace game::levels
namespace game::ads {
class AdsFeature;
class OfferAd;
}  // namespace game::ads
namespace game::wallet {
class CoinsFeature;
}
namespace game::lobby {
class LobbyFeature;
}
namespace game::connectivity {
class InternetConnectionFeature;
}

namespace game::tourney {

class PlayerNameViewLogic;
class TourneyFeature;

// The tourney entry view. It opens online from the lobby's open-tourney button, or from the level
// complete view's tourney button (which goes to the lobby first, or shows the no-internet popup and
// leaves the view open), after the name prompt when a name is needed. It keeps the difficulty on
// offer when it opened, and starts the tourney for free (the first one only), for the rewarded ad
// of its own placement (later ones; the button is pressable while the ad is ready, asked again on
// every load, each real second while open and after every click and ad end) or for coins (short of
// them: the shop page instead). A reward counts only for the ad its own click asked for, while the
// view is open, once.
class TourneyRewardPreviewLogic : public engine::Component {
public:
    TourneyRewardPreviewLogic();
    ~TourneyRewardPreviewLogic() override;

    bool IsOpen() const { return _open; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryOpen();
    void OpenFromCompleteView();
    void ShowView();
    void Hide();
    void Refresh();
    void RefreshAdButton();
    void OnAdClicked();
    void OnCoinsClicked();
    void StartTourney(EnumTourneyPriceType priceType);

    levels::LevelsFeature* _levels = nullptr;
    levels::LevelCompleteViewFeature* _completeView = nullptr;
    TourneyFeature* _tourney = nullptr;
    ads::AdsFeature* _ads = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    lobby::LobbyFeature* _lobby = nullptr;
    connectivity::InternetConnectionFeature* _connection = nullptr;
    PlayerNameViewLogic* _names = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    bool _open = false;
    double _adCheckedAt = 0.0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
