#include "game/board/LevelCompleteViewFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/LevelsFeature.h"

#include <fmt/format.h>

namespace game::levels {

LevelCompleteViewFeature::LevelCompleteViewFeature(LevelCompleteViewSettings settings_,
                                                   LevelCompleteViewRefs refs,
                                                   std::vector<engine::ParticleEffect*> confetti_,
                                                   engine::View* shade)
    : confetti(std::move(confetti_)), settings(settings_), viewRefs(refs), _shade(shade) {}

void LevelCompleteViewFeature::Awake() {
    _levels = scene().Find<LevelsFeature>();
    engine::ViewShade::Behind(_shade, viewRefs.view);
}

void LevelCompleteViewFeature::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    if (viewRefs.nextLevelBtn) {
        _subscriptions.push_back(viewRefs.nextLevelBtn->OnClick.Subscribe([this] { OnNextLevelClicked(); }));
    }
    if (viewRefs.lobbyBtn) {
        _subscriptions.push_back(viewRefs.lobbyBtn->OnClick.Subscribe([this] { OnLobbyClicked(); }));
    }
}

void LevelCompleteViewFeature::Start() {
    OnGetStarsEnabled.ReportIfUnanswered();
}

void LevelCompleteViewFeature::OnDisable() {
    _subscriptions.clear();
}

void LevelCompleteViewFeature::OnLevelStateSet() {
    switch (_levels->state) {
        case EnumLevelState::LevelComplete:
            if (!_levels->currentLevelVsOpponent && !OnGetStarsEnabled.Ask()) {
                Show();
            }
            break;
        case EnumLevelState::Lobby:
        case EnumLevelState::Running:
            // Every way on closes the view, the lives offer's trip to the shop included: left open it
            // would cover the lobby, or the next level, with its shade.
            Hide();
            break;
        default:
            break;
    }
}

void LevelCompleteViewFeature::Show() {
    if (isViewActive) {
        return;
    }
    isViewActive = true;
    if (viewRefs.view) {
        viewRefs.view->Show();
    }
    // The tourney and the no-ads offer are not in the game yet; the chests light their marker on OnShow.
    for (engine::Button* hidden : {viewRefs.tourneyBtn, viewRefs.tourneyNotReadyBtn, viewRefs.noAdsBtn}) {
        if (hidden) {
            hidden->gameObject().SetActive(false);
        }
    }
    if (viewRefs.lobbyBtnGreenPointObj) {
        viewRefs.lobbyBtnGreenPointObj->SetActive(false);
    }
    Refresh();
    for (engine::ParticleEffect* effect : confetti) {
        effect->Play();
    }
    OnShow.Raise();
}

void LevelCompleteViewFeature::Refresh() {
    if (!isViewActive) {
        return;
    }
    if (viewRefs.levelCompleteText) {
        // The count is raised for this level already: the first level's view says 1.
        viewRefs.levelCompleteText->text = fmt::format("Level {0} Clear!", _levels->completeLevelsCount);
    }
}

void LevelCompleteViewFeature::Hide() {
    if (!isViewActive) {
        return;
    }
    isViewActive = false;
    if (viewRefs.view) {
        viewRefs.view->Hide();
    }
    OnHide.Raise();
}

void LevelCompleteViewFeature::OnNextLevelClicked() {
    if (!isViewActive) {
        return;
    }
    // Reachable with no life left: a restart from the pause may have paid the last one.
    if (_levels->OnIsOutOfLives.Ask()) {
        OnNextLevelWithoutLife.Raise();
        return;
    }
    _levels->StartClassic();
    Hide();
}

void LevelCompleteViewFeature::OnLobbyClicked() {
    if (!isViewActive) {
        return;
    }
    Hide();
    _levels->SetLevelState(EnumLevelState::Lobby);
}

}  // namespace game::levels
