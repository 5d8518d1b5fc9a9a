/*
 * Opens and closes the notice of how many levels unlock tourneys. Either not-ready button leads to
 * Show, which fills the label's template on its first run, and the OK button leads to Hide; the
 * subscriptions live from OnEnable to OnDisable.
 */
#include "game/tourney/TourneyNotReadyViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <fmt/format.h>

namespace game::tourney {

void TourneyNotReadyViewLogic::Awake() {
    _tourney = scene().Find<TourneyFeature>();
    _completeView = scene().Find<levels::LevelCompleteViewFeature>();
    // Uses shade2View, while the entry and prize views share shadeView.
    engine::ViewShade::Behind(_tourney->refs.shade2View, _tourney->refs.tourneyNotReadyView.view);
}

void TourneyNotReadyViewLogic::OnEnable() {
    std::vector<engine::Button*> openers{_tourney->refs.tourneyNotReadyBtn};
    if (_completeView) {
        openers.push_back(_completeView->viewRefs.tourneyNotReadyBtn);
    }
    for (engine::Button* button : openers) {
        if (button) {
            _subscriptions.push_back(button->OnClick.Subscribe([this] { Show(); }));
        }
    }
    if (auto* ok = _tourney->refs.tourneyNotReadyView.okBtn) {
        _subscriptions.push_back(ok->OnClick.Subscribe([this] { Hide(); }));
    }
}

void TourneyNotReadyViewLogic::OnDisable() {
    _subscriptions.clear();
}

void TourneyNotReadyViewLogic::Show() {
    const auto& refs = _tourney->refs.tourneyNotReadyView;
    if (refs.view) {
        refs.view->Show();
    }
    // Formatting overwrites the template, so a second run would find no {0} left to fill. A label
    // "{0} levels" with 10 required becomes "10 levels", and the flag stays set when the component
    // is disabled.
    if (refs.text && !_textFilled) {
        // The start check made sure the authored text is a template of {0}.
        refs.text->text =
            fmt::format(fmt::runtime(refs.text->text), _tourney->settings.completeLevelsForTourney);
        _textFilled = true;
    }
}

void TourneyNotReadyViewLogic::Hide() {
    if (auto* view = _tourney->refs.tourneyNotReadyView.view) {
        view->Hide();
    }
}

}  // namespace game::tourney
