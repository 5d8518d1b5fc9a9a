#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/board/LevelCompleteViewRefs.h"
#include "game/board/LevelCompleteViewSettings.h"

#include <vector>

namespace engine {
class ParticleEffect;
class View;
}  // namespace engine

namespace game::levels {

class LevelsFeature;

// The view that ends a completed level: "Level {0} Clear!" with the count of completed levels,
// confetti, and the ways on: the next level or the lobby. It opens on entering LevelComplete when the
// level is no tourney level and no claim-stars step comes first (OnGetStarsEnabled; the stars open it
// themselves through Show once their step is done). It closes on every entry into the lobby or a
// running level, whoever made it.
class LevelCompleteViewFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"levelCompleteView": open or not, and the level line.
    void Describe(engine::FieldVisitor& visitor) const override;

    LevelCompleteViewFeature(LevelCompleteViewSettings settings, LevelCompleteViewRefs refs,
                             std::vector<engine::ParticleEffect*> confetti, engine::View* shade);

    std::vector<engine::ParticleEffect*> confetti;
    bool isViewActive = false;
    LevelCompleteViewSettings settings;
    LevelCompleteViewRefs viewRefs;

    engine::Event<> OnShow;
    engine::Event<> OnHide;
    // Whether stars are enabled: then the claim-stars step comes first and opens this view itself.
    // The stars answer; without an answer stars are off.
    engine::Request<bool()> OnGetStarsEnabled{
        "Levels: nothing answers whether stars are enabled; the complete view opens without a claim", false};
    // The next-level button was tapped with no life in hand: the get-more-lives offer answers it and
    // the view stays.
    engine::Event<> OnNextLevelWithoutLife;

    // Does nothing when open already: shows the shade and the view, refreshes, plays the confetti,
    // raises OnShow.
    void Show();
    // Only while open: the level line.
    void Refresh();
    // Does nothing when closed: hides the view and the shade, raises OnHide.
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A request still unanswered by the first frame is logged once.
    void Start() override;

private:
    void OnLevelStateSet();
    void OnNextLevelClicked();
    void OnLobbyClicked();

    LevelsFeature* _levels = nullptr;
    engine::View* _shade = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
