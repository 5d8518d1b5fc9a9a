/*
 * Passes a finished step's number and name to the event's subscribers.
 */
#include "game/lobby/TutorialFeature.h"

namespace game::lobby {

void TutorialFeature::CompleteStepTutorial(int stepId, const std::string& stepName) {
    OnTutorialStepComplete.Raise(stepId, stepName);
}

}  // namespace game::lobby
