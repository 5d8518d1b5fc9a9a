#pragma once

// A plain Bullet world with bodies described as the engine describes them, never sleeping: the
// yardstick the engine's physics and the game's frames are measured against.

#include "engine/physics/BodyDesc.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

class BareBulletWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    BareBulletWorld()
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -9.81f, 0));
    }
    ~BareBulletWorld() {
        for (auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    void Step() { _world.stepSimulation(kStep, 0, kStep); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }

    void Add(const engine::BodyDesc& desc) {
        btCollisionShape* shape;
        if (desc.shapes.size() == 1 && desc.shapes[0].position == glm::vec3(0)) {
            shape = Primitive(desc.shapes[0], desc.scale);
        } else {
            auto* compound = new btCompoundShape(false);
            for (const engine::ShapeDesc& s : desc.shapes) {
                compound->addChildShape(Pose(s.position * desc.scale, s.rotation), Primitive(s, desc.scale));
            }
            _shapes.emplace_back(compound);
            shape = compound;
        }
        const float mass = desc.isStatic ? 0.0f : desc.mass;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = Pose(desc.position, desc.rotation);
        info.m_friction = desc.material.friction;
        info.m_rollingFriction = desc.material.rollingFriction;
        info.m_spinningFriction = desc.material.spinningFriction;
        if (!desc.isStatic) {
            info.m_linearDamping = 0.05f;
            info.m_angularDamping = 0.3f;
        }
        auto body = std::make_unique<btRigidBody>(info);
        if (!desc.isStatic) {
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        _world.addRigidBody(body.get());
        _bodies.push_back(std::move(body));
    }

private:
    static btTransform Pose(const glm::vec3& p, const glm::quat& r) {
        return btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z));
    }

    btCollisionShape* Primitive(const engine::ShapeDesc& s, const glm::vec3& scale) {
        const glm::vec3 size = s.size * scale;
        btCollisionShape* shape = nullptr;
        switch (s.kind) {
            case engine::ShapeKind::Sphere:
                shape = new btSphereShape(size.x);
                break;
            case engine::ShapeKind::Box:
                shape = new btBoxShape(btVector3(size.x, size.y, size.z));
                break;
            case engine::ShapeKind::Cylinder:
                shape = new btCylinderShape(btVector3(size.x, size.y, size.x));
                break;
            case engine::ShapeKind::Capsule:
                shape = new btCapsuleShape(size.x, 2 * size.y);
                break;
            case engine::ShapeKind::Cone:
                shape = new btConeShape(size.x, 2 * size.y);
                break;
        }
        _shapes.emplace_back(shape);
        return shape;
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

}  // namespace bench
