/*
 * Builds physics bodies from the colliders in the object tree and keeps transforms and bodies in
 * agreement. A RigidBody gathers the colliders on and below its object into one body, while a
 * collider without such an owner makes a static body for itself. Either way the component keeps a
 * bare pointer to a body the world owns, valid from enable to disable, so each use checks it for
 * null. Settings changed on a RigidBody are also written to _desc, from which the next body is
 * made.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Shapes of a collider expressed in the frame of the body that carries it.
void AppendShapes(const Collider& collider, const glm::mat4& toBody, std::vector<ShapeDesc>& out) {
    const glm::vec3 axisScale(glm::length(glm::vec3(toBody[0])), glm::length(glm::vec3(toBody[1])),
                              glm::length(glm::vec3(toBody[2])));
    // The columns carry scale as well as direction; dividing by their lengths leaves the pure
    // rotation that quat_cast needs.
    const glm::mat3 rotationOnly{glm::vec3(toBody[0]) / axisScale.x, glm::vec3(toBody[1]) / axisScale.y,
                                 glm::vec3(toBody[2]) / axisScale.z};
    const glm::quat rotation = glm::quat_cast(rotationOnly);
    // Sizes take the average of the three axis scales, since a turned shape's axes need not match
    // the matrix axes: scales 1, 1 and 4 give 2. Positions still go through the full matrix.
    const float uniform = (axisScale.x + axisScale.y + axisScale.z) / 3.0f;
    // Iterates over copies, so the collider keeps its own values and a later build does not scale
    // them twice.
    for (ShapeDesc shape : collider.shapes) {
        shape.position = glm::vec3(toBody * glm::vec4(shape.position, 1.0f));
        shape.rotation = glm::normalize(rotation * shape.rotation);
        shape.size *= uniform;
        out.push_back(shape);
    }
}

}  // namespace

void RigidBody::OnEnable() {
    CreateBody();
    scene().Physics().Add(this);
}

void RigidBody::OnDisable() {
    scene().Physics().Remove(this);
    if (_body) {
        scene().Physics().World().DestroyBody(_body);
        _body = nullptr;
    }
}

void RigidBody::CreateBody() {
    BodyDesc desc = _desc;
    desc.shapes.clear();
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders);
    // The object's own world scale cancels out in this product: a collider on the same object gets
    // the identity, a child with local scale 0.5 gets 0.5. Scaling the whole body is left to
    // desc.scale.
    const glm::mat4 toBody = glm::inverse(transform().WorldMatrix());
    for (Collider* c : colliders) {
        // A collider enabled before this body existed stood alone as a static body; it is ours now.
        c->OnDisable();
        AppendShapes(*c, toBody * c->transform().WorldMatrix(), desc.shapes);
    }
    desc.position = transform().Position();
    desc.rotation = transform().Rotation();
    desc.userData = &gameObject();
    _body = scene().Physics().World().CreateBody(desc);
    _built = std::move(desc);
}

void RigidBody::SetKinematic(bool kinematic) {
    // Kept even while there is no body, so the next OnEnable creates it this way; PushPose and
    // PullPose also choose their direction by it.
    _desc.kinematic = kinematic;
    if (_body) {
        _body->SetKinematic(kinematic);
    }
}

void RigidBody::SetTrigger(bool trigger) {
    _desc.trigger = trigger;
    if (_body) {
        _body->SetTrigger(trigger);
    }
}

void RigidBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    // The transform is set too, because PullPose skips a body that is not awake and PushPose would
    // send a kinematic one back to the old pose.
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (_body) {
        _body->SetPose(position, rotation);
        _body->SetLinearVelocity(glm::vec3(0.0f));
    }
}

bool RigidBody::IsFrozen() const {
    return _body && _body->IsFrozen();
}

void RigidBody::PushPose() {
    if (_body && _desc.kinematic) {
        _body->SetPose(transform().Position(), transform().Rotation());
    }
}

void RigidBody::PullPose() {
    // Frozen and sleeping bodies are skipped, which spares a settled heap the transform writes. A
    // transform edited by hand is overwritten once its dynamic body is awake.
    if (_body && !_desc.kinematic && _body->IsAwake()) {
        transform().SetPosition(_body->Position());
        transform().SetRotation(_body->Rotation());
    }
}

RigidBody* Collider::Owner() const {
    return gameObject().GetComponentInParent<RigidBody>();
}

bool Collider::IsTrigger() const {
    const RigidBody* owner = Owner();
    return owner ? owner->IsTrigger() : false;
}

void Collider::SetTrigger(bool trigger) {
    if (RigidBody* owner = Owner()) {
        owner->SetTrigger(trigger);
    } else if (_staticBody) {
        _staticBody->SetTrigger(trigger);
    }
}

void Collider::OnEnable() {
    // A static body here would overlap the owner's body, which carries the same shapes.
    if (Owner()) {
        return;
    }
    BodyDesc desc;
    desc.isStatic = true;
    desc.layer = layer;
    desc.material = material;
    // The identity leaves the shapes unscaled, so the loop below can scale each axis separately:
    // half extents of 0.5 under scale (10, 1, 10) become (5, 0.5, 5), where the average used for
    // owned colliders would give 3.5 on each axis.
    AppendShapes(*this, glm::mat4(1.0f), desc.shapes);
    // Static colliders take their object's world scale into their shapes.
    const glm::vec3 s = transform().LossyScale();
    for (auto& shape : desc.shapes) {
        shape.position *= s;
        shape.size *= s;
    }
    desc.position = transform().Position();
    desc.rotation = transform().Rotation();
    desc.userData = &gameObject();
    _staticBody = scene().Physics().World().CreateBody(desc);
    _built = std::move(desc);
}

void Collider::Rebuild() {
    // Disabled and owned colliders have no static body and stay that way. Pointers taken earlier
    // from StaticBody() are invalid after this.
    if (_staticBody) {
        OnDisable();
        OnEnable();
    }
}

void Collider::OnDisable() {
    // Makes a repeated call harmless: RigidBody::CreateBody calls this on colliders it gathers,
    // whether or not they had a static body.
    if (_staticBody) {
        scene().Physics().World().DestroyBody(_staticBody);
        _staticBody = nullptr;
    }
}

}  // namespace engine
