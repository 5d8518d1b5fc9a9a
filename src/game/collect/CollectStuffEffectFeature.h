#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/collect/CollectStuffEffectSettings.h"
#include "game/collect/EnumStuff.h"
#include "game/collect/StuffRefs.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RandomStream;
class Transform;
}  // namespace engine
namespace game::levels {
class LevelsFeature;
}

namespace game::collect {

// The hub and the player of flying rewards: the part that grants a reward changes the real value
// itself and calls CollectStuff; icons appear in the destination's zone, fly to its counter one after
// another, the counter bounces as each lands, a "+N" label rises and fades beside it, and every
// landing is announced with the icon's share on OnStuffCollected, so the counter's owner raises its
// shown value by it. The shares of one effect add up to its amount and none is negative. Everything
// runs on the game clock: a held time (a pop-up, the background) stops icons where they are.
class CollectStuffEffectFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"collectStuffEffect": the effects in flight, each with its kind, amount, what has
    // landed and the icons in the air, and the amount in flight of every kind.
    void Describe(engine::FieldVisitor& visitor) const override;

    CollectStuffEffectFeature(CollectStuffEffectSettings settings, CollectStuffEffectRefs refs);
    ~CollectStuffEffectFeature() override;

    CollectStuffEffectRefs refs;
    CollectStuffEffectSettings settings;

    // One icon landed: its kind, its share of the amount, and whether it was its effect's last.
    engine::Event<EnumStuff, int, bool> OnStuffCollected;

    // Starts one effect for count units of stuff; returns at once. A kind without settings or a
    // destination is logged as an error and the whole amount is announced at once as one landing; a
    // negative amount is refused with a log line; 0 shows "+0" and announces nothing.
    void CollectStuff(EnumStuff stuff, int count);

    // The part of the amounts started for this kind that has not landed yet.
    int AmountInFlight(EnumStuff stuff) const;
    // The icons in the air now, of every effect.
    int IconsInFlight() const;

    // How many icons an effect of count units flies and what each carries: every icon
    // min(share, what is left), so the shares add up to count and none is negative.
    static int IconCount(float objectsPerStuff, int count, int maxObjects);
    static int Share(float objectsPerStuff, int count, int icons);

    // A uniform point of a rectangle given by its corners 0 (bottom-left), 1 (top-left) and 3
    // (bottom-right): a along edge 0->1, then b along edge 0->3.
    static glm::vec2 RandomPointFromZone(engine::RandomStream& random, glm::vec2 corner0, glm::vec2 corner1,
                                         glm::vec2 corner3);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One effect from CollectStuff until its last icon has landed.
    struct Effect {
        int id = 0;
        EnumStuff stuff = EnumStuff::None;
        int count = 0;
        int icons = 0;
        int share = 0;
        int spawned = 0;
        int landed = 0;
        int delivered = 0;  // the shares announced so far
        const StuffSettings* settings = nullptr;
        const StuffRefs* refs = nullptr;
        std::vector<engine::GameObject*> inAir;
    };

    void ShowLabel(const StuffSettings& stuff, const StuffRefs& refs, int count);
    void Spawn(const std::shared_ptr<Effect>& effect, int index);
    void Land(const std::shared_ptr<Effect>& effect, engine::GameObject& icon);
    void Bounce(engine::Transform& destination);
    void DestroyIcons();
    glm::vec3 WorldPointUnder(const engine::Transform& parent, glm::vec2 canvasPoint) const;
    glm::vec2 CanvasCentre(const engine::GameObject& object) const;
    glm::vec2 RandomPointOf(const engine::GameObject& zone);

    levels::LevelsFeature* _levels = nullptr;
    std::vector<std::shared_ptr<Effect>> _effects;
    int _nextEffectId = 1;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::collect
