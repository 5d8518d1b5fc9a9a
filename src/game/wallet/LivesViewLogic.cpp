/*
 * Draws the lives counter from the state LivesFeature holds, keeping no copy of its own. The lives
 * clock and changes of the shown count both lead to Redraw, which rewrites every widget present,
 * so the order of the events does not matter.
 */
#include "game/wallet/LivesViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::wallet {

std::string LivesViewLogic::TimeLeftText(const LivesFeature& lives) {
    // Fullness goes by livesCount, while the number drawn is livesVisible; the two may differ for
    // a while.
    if (lives.unlimited || lives.livesCount >= lives.settings.maxLives) {
        return "Full";
    }
    // 65 seconds give "01:05", and 3725 give "62:05".
    return fmt::format("{0:02}:{1:02}", lives.secondsLeft / 60, lives.secondsLeft % 60);
}

void LivesViewLogic::Awake() {
    _lives = scene().Find<LivesFeature>();
}

void LivesViewLogic::OnEnable() {
    _subscriptions.push_back(_lives->OnTimeForNextLifeUpdated.Subscribe([this] { Redraw(); }));
    _subscriptions.push_back(_lives->OnVisibleAmountChanged.Subscribe([this](int) { Redraw(); }));
    // The events tell only of later changes, so the present state is drawn once here.
    Redraw();
}

void LivesViewLogic::OnDisable() {
    _subscriptions.clear();
}

void LivesViewLogic::Redraw() {
    const auto& refs = _lives->livesViewRefs;
    if (refs.btn) {
        refs.btn->interactable = !_lives->unlimited;
    }
    if (refs.livesLeftText) {
        refs.livesLeftText->gameObject().SetActive(!_lives->unlimited);
        refs.livesLeftText->text = fmt::format("{}", _lives->livesVisible);
    }
    if (refs.livesUnlimitedText) {
        refs.livesUnlimitedText->gameObject().SetActive(_lives->unlimited);
    }
    if (refs.timeLeftText) {
        refs.timeLeftText->text = TimeLeftText(*_lives);
    }
}

}  // namespace game::wallet
