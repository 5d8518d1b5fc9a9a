#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/Collision.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Turns the physics reports of the body this object belongs to (its own, or its nearest ancestor's
// rigid body) into events: a trigger overlap begun and ended (passing the other body's object), a
// contact begun and ended (passing the contact data).
class CollisionCatcher : public engine::Component {
public:
    engine::Event<engine::GameObject*> OnTriggerEnter;
    engine::Event<engine::GameObject*> OnTriggerExit;
    engine::Event<const Collision&> OnCollisionEnter;
    engine::Event<const Collision&> OnCollisionExit;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* BodyObject() const;
    // The other object of a reported pair when one side is this body, else null.
    engine::GameObject* Other(engine::GameObject* a, engine::GameObject* b) const;
    Collision ContactWith(engine::GameObject* other) const;

    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
