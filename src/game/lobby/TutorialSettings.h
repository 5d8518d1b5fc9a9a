#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class DataReader;
}

namespace game::lobby {

// The tutorial hint's authored values (data/tutorial.json). Every time is in seconds of game time.
struct TutorialSettings {
    float delayBetweenTutorials = 1.0f;  // wait before each showing of the hint
    float handFadeOutDelay = 0.3f;       // extra wait before the hand fades out
    float handFadeTime = 0.3f;           // the hand's fade in and fade out
    bool isMoveHand = false;             // the hand glides to the overlay's hole centre
    float handMoveDelay = 0.2f;          // after the fade-in, before the glide
    float handStayTime = 1.2f;           // how long the hand stays when it does not glide
    float handMoveSpeed = 1000.0f;       // canvas units a second of the glide
    float pointerFadeInDelay = 0.3f;
    float pointerFadeOutDelay = 0.2f;
    float pointerFadeTime = 0.3f;
    // The hand image's pixels-per-unit multiplier at rest (x) and pressed (y): the hand is drawn at
    // the scale rest ÷ multiplier, so a higher pressed value shrinks it as a finger pressing down.
    glm::vec2 handPixelPerUnitMultiplier{1.0f, 1.25f};

    // Seconds of one hint cycle before the glide's own length: the wait, the hand's fades, its stay
    // or glide delay, and the pointer's fade-out.
    float CycleSecondsWithoutGlide() const;
};

// Reads tutorial.json. A negative time, a glide of no speed, a multiplier that is not above 0, or
// a cycle that takes no time is a DataError naming the field.
void Read(engine::DataReader& r, TutorialSettings& s);

}  // namespace game::lobby
