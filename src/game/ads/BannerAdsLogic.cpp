/*
 * Creates the banner once the service is initialised and decides again whether to show it when it
 * loads, when the level state changes and when the products are updated. The decision goes out
 * through the hub's show and hide events, which this class also listens to, and those handlers
 * call the service. A show or hide raised by other code therefore takes the same path without
 * passing the decision.
 */
#include "game/ads/BannerAdsLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdService.h"
#include "game/ads/AdsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/purchases/PurchasesFeature.h"

namespace game::ads {

void BannerAdsLogic::Awake() {
    _ads = scene().Find<AdsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void BannerAdsLogic::OnEnable() {
    engine::AdService& service = _ads->Service();
    _subscriptions.push_back(service.OnInitialized.Subscribe([this] {
        engine::Log::Info("Banner init");
        CreateBanner();
    }));
    _subscriptions.push_back(
        service.OnBannerLoaded.Subscribe([this](const std::string& id) { HandleLoaded(id); }));
    _subscriptions.push_back(service.OnBannerLoadFailed.Subscribe(
        [this](const std::string& id, int error) { HandleLoadFailed(id, error); }));
    _subscriptions.push_back(_ads->OnShowBanner.Subscribe([this] {
        engine::Log::Info("Showing banner");
        _ads->Service().ShowBanner(_ads->BannerUnitId());
    }));
    _subscriptions.push_back(_ads->OnHideBanner.Subscribe([this] {
        engine::Log::Info("Hiding banner");
        _ads->Service().HideBanner(_ads->BannerUnitId());
    }));
    // Without a level hub LevelRunning stays false, so Decide can only hide the banner.
    if (_levels) {
        _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { Decide(); }));
    }
    if (auto* purchases = _ads->Purchases()) {
        _subscriptions.push_back(purchases->OnProductsUpdated.Subscribe([this] { Decide(); }));
    }
    // A service that initialised in an earlier scene of this run does not call back again.
    if (service.IsInitialized()) {
        engine::Log::Info("Banner init");
        // Comes after the subscriptions, so a load callback that follows the creation already has
        // its handler.
        CreateBanner();
    }
}

void BannerAdsLogic::OnDisable() {
    _subscriptions.clear();
}

void BannerAdsLogic::CreateBanner() {
    engine::Log::Info("Creating banner");
    engine::AdService& service = _ads->Service();
    service.CreateBanner(_ads->BannerUnitId(), engine::BannerPosition::BottomCenter);
    service.SetBannerBackgroundColor(_ads->BannerUnitId(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

void BannerAdsLogic::HandleLoaded(const std::string& unitId) {
    if (unitId != _ads->BannerUnitId()) {
        return;
    }
    engine::Log::Info("Banner loaded");
    _loaded = true;
    Decide();
}

// Leaves _loaded as it was, so a banner that loaded earlier can still be shown.
void BannerAdsLogic::HandleLoadFailed(const std::string& unitId, int error) {
    engine::Log::Info("Banner load failed: {} ---//--- {}", unitId, error);
}

bool BannerAdsLogic::LevelRunning() const {
    return _levels && _levels->state == levels::EnumLevelState::Running;
}

void BannerAdsLogic::Decide() {
    auto* purchases = _ads->Purchases();
    // While one of these is not ready, neither event is raised and the banner stays as it is. The
    // wait for the store matters because NoAdsBought reads its product list.
    if (!_ads->Service().IsInitialized() || !_loaded || !purchases || !purchases->purchasesInitialized) {
        return;
    }
    // The last answer is not remembered: two product updates during a running level raise
    // OnShowBanner twice, so its handlers must bear repeats.
    if (_ads->NoAdsBought() || !LevelRunning()) {
        _ads->HideBanner();
    } else {
        _ads->ShowBanner();
    }
}

}  // namespace game::ads
