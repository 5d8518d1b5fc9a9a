#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/lobby/TutorialSettings.h"
#include "game/lobby/TutorialViewRefs.h"

#include <string>

namespace game::lobby {

// The hub of the first-level tutorial: a player who has completed no level plays the first level
// under an overlay whose hand shows which item to tap, until two matches are made.
class TutorialFeature : public engine::Component, public engine::Describable {
public:
    TutorialFeature(TutorialSettings authored, TutorialViewRefs viewRefs)
        : settings(authored), tutorialView(viewRefs) {}

    // "hubs"/"tutorial": whether the tutorial runs, whether its overlay shows, the item the hand
    // points at (null when none) and the alphas of the hand and the pointer.
    void Describe(engine::FieldVisitor& visitor) const override;

    // A step of the tutorial was done: its number and its name (every match is a step "clicks").
    engine::Event<int, std::string> OnTutorialStepComplete;
    // Whether something shows over the game (the loader, until it has faded out): the hand waits
    // until the player sees the board. Without an answer nothing covers it.
    engine::Request<bool()> OnIsGameCovered;

    TutorialSettings settings;
    TutorialViewRefs tutorialView;
    bool isTutorialActive = false;
    // The item of the current hint, -1 when the hand points at none; set by the tutorial logic.
    int hintedItemId = -1;

    // Raises OnTutorialStepComplete.
    void CompleteStepTutorial(int stepId, const std::string& stepName);
};

}  // namespace game::lobby
