#pragma once

#include "game/collect/EnumStuff.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace game::collect {

// One destination of flying icons: the counter's icon they fly to and that bounces, the "+N" label
// beside it, the layer they are created in and the zone they appear in, and the kinds that go there.
struct StuffRefs {
    engine::Label* coinsAddedText = nullptr;
    engine::Transform* destination = nullptr;
    engine::Transform* parent = nullptr;
    engine::GameObject* spawnZone = nullptr;
    std::vector<EnumStuff> types;
    // Where the label rests between effects: its local position when bound. Each label rises from
    // and returns to its own place.
    glm::vec3 labelRest{0.0f};
};

// Every destination.
struct CollectStuffEffectRefs {
    std::vector<StuffRefs> stuffs;

    // The first destination that lists the kind; null when none does.
    const StuffRefs* Find(EnumStuff stuff) const {
        for (const StuffRefs& refs : stuffs) {
            for (const EnumStuff type : refs.types) {
                if (type == stuff) {
                    return &refs;
                }
            }
        }
        return nullptr;
    }
};

}  // namespace game::collect
