#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/MeshPart.h"

#include <memory>
#include <vector>

namespace game::levels {

class LevelsFeature;

// Draws each tray place as it is: an open place in the tray's colour, a closed one with nothing on it
// (the extra place while its button is hidden, as in the tutorial) darker and with a padlock, so a
// player never takes it for a free place. A closed place under its button keeps the open look: the
// button is what the player sees there.
class PlaceLookLogic : public engine::Component {
public:
    using Parts = std::shared_ptr<const std::vector<engine::MeshPart>>;

    PlaceLookLogic(Parts open, Parts locked) : _open(std::move(open)), _locked(std::move(locked)) {}

    // The padlocked place's parts: the place's box in the closed colour with a lock lying on it.
    static Parts LockedPlace(glm::vec3 placeSize, glm::vec4 closedColor, glm::vec4 lockColor);

protected:
    void Awake() override;
    void Update() override;

private:
    bool ButtonStandsOn(size_t placeIndex) const;

    Parts _open;
    Parts _locked;
    LevelsFeature* _levels = nullptr;
};

}  // namespace game::levels
