/*
 * Moves the side walls so that the box suits the shape of the screen. WidthFactor maps the aspect
 * ratio to a factor from 0 to 1, and FitWalls uses it to blend each wall's x between two offsets
 * from the item settings. _fittedFactor remembers the last fit: entering Running refits
 * regardless, while Update waits for a first fit and then acts only on a changed factor.
 */
#include "game/board/BoxEnlargeLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>

namespace game::levels {

float BoxEnlargeLogic::WidthFactor(float aspect) {
    // For a 9:16 screen the aspect is 0.5625, which gives (0.5625 - 0.4615) / (0.75 - 0.4615),
    // about 0.35.
    return std::clamp((aspect - kNarrowestAspect) / (kWidestAspect - kNarrowestAspect), 0.0f, 1.0f);
}

void BoxEnlargeLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
}

void BoxEnlargeLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        if (_levels->state == EnumLevelState::Running) {
            FitWalls();
        }
    }));
}

void BoxEnlargeLogic::OnDisable() {
    _subscriptions.clear();
}

// Factors are compared, not aspects, so a resize beyond the limits costs nothing: aspects 0.8 and
// 0.9 both give 1. The exact comparison works because the same aspect yields the same factor each
// time.
void BoxEnlargeLogic::Update() {
    // A resize mid-level refits the walls at once (the items near a moved wall wake with it).
    if (_fittedFactor >= 0.0f && _levels->state == EnumLevelState::Running &&
        WidthFactor(scene().runtime().screen.Aspect()) != _fittedFactor) {
        FitWalls();
    }
}

void BoxEnlargeLogic::FitWalls() {
    // The offsets live in the items hub. Without it the walls stay put and no fit is recorded.
    const auto* items = scene().Find<items::ItemsFeature>();
    if (!items) {
        return;
    }
    const float t = WidthFactor(scene().runtime().screen.Aspect());
    _fittedFactor = t;
    // In both pairs x is the offset for 18:39 and y the one for 3:4.
    const glm::vec2 left = items->settings.boxLeftWallOffsetFor18x39And3x4;
    const glm::vec2 right = items->settings.boxRigthWallOffsetFor18x39And3x4;
    auto place = [](engine::Transform* wall, float x) {
        if (!wall) {
            return;
        }
        glm::vec3 p = wall->Position();
        p.x = x;
        wall->SetPosition(p);
        // A static collider does not follow its transform by itself.
        if (auto* collider = wall->Owner()->GetComponent<engine::Collider>()) {
            collider->Rebuild();
        }
    };
    // Both offsets are distances from the middle, so the left one is negated: with 2 and 3 at t =
    // 0.5 the walls stand at -2.5 and 2.5.
    place(_levels->refs.box.leftWall, -(left.x + (left.y - left.x) * t));
    place(_levels->refs.box.rightWall, right.x + (right.y - right.x) * t);
}

}  // namespace game::levels
