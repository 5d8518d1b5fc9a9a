#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/services/GdprViewRefs.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class AdService;
}

namespace game::services {

// The consent view. When the ad service has initialised and says that consent rules apply to the
// user, with no consent recorded, the view shows over its shade as soon as nothing covers the game
// (the loader, which runs in game time, has gone); it takes every press, and a running level's time
// stands still under it. Its link opens the privacy policy in the browser;
// its accept button records the consent with the ad service (the game keeps none of its own) and
// hides it. An answer acts only while the view is open.
class GdprFeature : public engine::Component, public engine::Describable {
public:
    static constexpr const char* kTimeHolder = "GdprView";

    GdprFeature(std::string url, GdprViewRefs refs) : privacyPolicyUrl(std::move(url)), viewRefs(refs) {}

    std::string privacyPolicyUrl;
    GdprViewRefs viewRefs;
    // Whether something shows over the game (the loader, until it has faded out): the view waits
    // until the player sees the game. Without an answer nothing covers it.
    engine::Request<bool()> OnIsGameCovered;

    // Shown and not on its way out.
    bool IsViewOpen() const;

    // "hubs"/"gdpr": the address, whether the view is open, and the ad service's consent.
    void Describe(engine::FieldVisitor& visitor) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // Shows the view when the service asks for consent; otherwise nothing.
    void AskIfNeeded();
    void ShowWhenUncovered();
    void ShowView();
    void HideView();
    void OpenPrivacyPolicy();
    void Accept();

    engine::AdService* _service = nullptr;
    // The service asked for consent; the view shows once nothing covers the game.
    bool _askPending = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::services
