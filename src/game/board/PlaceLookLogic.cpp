/*
 * Every frame gives each tray place's mesh renderer one of two ready-made part lists, the open
 * look or the padlocked look. The padlocked list is built by a static helper, and both lists are
 * handed in at construction as shared constant data, so all the places can draw from the same two.
 * Awake has to find the levels feature first, because the per-frame pass reads its places and its
 * extra-place button without a null check.
 */
#include "game/board/PlaceLookLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace game::levels {

PlaceLookLogic::Parts PlaceLookLogic::LockedPlace(glm::vec3 placeSize, glm::vec4 closedColor,
                                                  glm::vec4 lockColor) {
    std::vector<engine::MeshPart> parts(3);
    engine::MeshPart& place = parts[0];
    place.shape = engine::PrimitiveShape::Box;
    place.size = placeSize;
    place.color = closedColor;
    place.gloss = 0.1f;
    // The lock lies on the place, seen from the camera above the tray: the body nearer the player,
    // the shackle's ring standing out behind it.
    const float top = placeSize.y * 0.5f;
    // The shorter side scales the whole lock, so it also fits a place that isn't square. For a 0.9
    // by 0.9 place the body is 0.414 wide, 0.072 high and 0.324 deep.
    const float w = std::min(placeSize.x, placeSize.z);
    engine::MeshPart& shackle = parts[1];
    shackle.shape = engine::PrimitiveShape::Torus;
    shackle.size = glm::vec3(w * 0.16f, w * 0.045f, 0.0f);
    shackle.position = glm::vec3(0.0f, top + w * 0.03f, -w * 0.1f);
    shackle.color = lockColor;
    shackle.gloss = 0.5f;
    engine::MeshPart& body = parts[2];
    body.shape = engine::PrimitiveShape::Box;
    body.size = glm::vec3(w * 0.46f, w * 0.08f, w * 0.36f);
    // Half the body's height (0.04 of 0.08) above the top face, so its underside rests exactly on
    // the place.
    body.position = glm::vec3(0.0f, top + w * 0.04f, w * 0.1f);
    body.color = lockColor;
    body.gloss = 0.5f;
    return std::make_shared<const std::vector<engine::MeshPart>>(std::move(parts));
}

void PlaceLookLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
}

bool PlaceLookLogic::ButtonStandsOn(size_t placeIndex) const {
    // The extra place's button stands on the last place (the board anchors it there).
    const engine::Button* button = _levels->refs.openPlaceBtn;
    // Adding 1 to the index, rather than taking 1 from the size, avoids unsigned wrap-around when
    // there are no places.
    return placeIndex + 1 == _levels->places.size() && button && button->gameObject().ActiveInHierarchy();
}

void PlaceLookLogic::Update() {
    for (size_t i = 0; i < _levels->places.size(); ++i) {
        PlaceRefs* place = _levels->places[i];
        auto* renderer = place->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            continue;
        }
        // Chosen anew each frame, so opening a place or hiding the button changes the look without
        // an event.
        renderer->parts = place->isClosed && !ButtonStandsOn(i) ? _locked : _open;
    }
}

}  // namespace game::levels
