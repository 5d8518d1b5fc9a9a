/*
 * Turns engine body descriptions into Bullet rigid bodies and advances them all by one fixed step
 * per call. Add builds the shape, fills in Bullet's construction data and keeps both shape and
 * body alive, because the Bullet world stores only raw pointers to them. The order of the members
 * and the destructor's work make sure nothing is freed while Bullet still refers to it.
 */
#pragma once

// A plain Bullet world with bodies described as the engine describes them, never sleeping: the
// yardstick the engine's physics and the game's frames are measured against.

#include "engine/physics/BodyDesc.h"
#include "engine/physics/detail/ShapeBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <deque>
#include <memory>
#include <vector>

namespace bench {

class BareBulletWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // The world keeps the addresses of the other four Bullet objects, so they are declared, and
    // thus built, before it.
    BareBulletWorld()
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -9.81f, 0));
    }
    // The bodies are destroyed before the world, whose own destructor would otherwise visit freed
    // bodies.
    ~BareBulletWorld() {
        for (auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // Zero substeps make Bullet take the time as one step with no accumulator, so each call costs
    // exactly one step.
    void Step() { _world.stepSimulation(kStep, 0, kStep); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }

    void Add(const engine::BodyDesc& desc) {
        // Bullet treats a body of zero mass as static.
        const float mass = desc.isStatic ? 0.0f : desc.mass;
        // The very shapes PhysicsWorld builds, so only the sleeping and the engine's work differ.
        engine::detail::BuiltShape shape = engine::detail::ShapeBuilder::Build(desc.shapes, desc.scale, mass);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.root, shape.inertia);
        // Bullet places a body by its centre of mass, so the described pose is shifted by the
        // shape's offset.
        info.m_startWorldTransform = Pose(desc.position, desc.rotation) * shape.centerOfMass;
        info.m_friction = desc.material.friction;
        info.m_rollingFriction = desc.material.rollingFriction;
        info.m_spinningFriction = desc.material.spinningFriction;
        if (!desc.isStatic) {
            info.m_linearDamping = 0.05f;
            info.m_angularDamping = 0.3f;
            info.m_additionalDamping = true;
        }
        auto body = std::make_unique<btRigidBody>(info);
        if (!desc.isStatic) {
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        _world.addRigidBody(body.get());
        _bodies.push_back(std::move(body));
        _shapes.push_back(std::move(shape));
    }

private:
    static btTransform Pose(const glm::vec3& p, const glm::quat& r) {
        return btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::deque<engine::detail::BuiltShape> _shapes;  // never relocated: Bullet points into them
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

}  // namespace bench
