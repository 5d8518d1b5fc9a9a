#include "game/board/BoxEnlargeLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>

namespace game::levels {

float BoxEnlargeLogic::WidthFactor(float aspect) {
    return std::clamp((aspect - 0.46153846f) / 0.28846154f, 0.0f, 1.0f);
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

void BoxEnlargeLogic::FitWalls() {
    const auto* items = scene().Find<items::ItemsFeature>();
    if (!items) {
        return;
    }
    const float t = WidthFactor(scene().runtime().screen.Aspect());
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
    place(_levels->refs.box.leftWall, -(left.x + (left.y - left.x) * t));
    place(_levels->refs.box.rightWall, right.x + (right.y - right.x) * t);
}

}  // namespace game::levels
