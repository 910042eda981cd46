#pragma once
// A headless engine with a physics world, stepped one fixed step (0.02 s) per frame, and the
// few objects the physics tests build over and over.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless_fixture.h"

namespace physics_testing {

using Journal = std::vector<std::string>;

/// Writes every contact callback into a journal as "Label.Event(other object's name)".
class ContactLog : public engine::Component {
public:
    ContactLog(std::shared_ptr<Journal> journal, std::string label)
        : m_journal(std::move(journal)), m_label(std::move(label)) {}

    void OnCollisionEnter(const engine::Collision& c) override {
        lastEnter = c;
        Note("CollisionEnter", c.gameObject());
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.gameObject()); }
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", &other.gameObject()); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", &other.gameObject()); }

    /// Runs after each note, with the event's name, so a test can act inside the callback.
    std::function<void(ContactLog&, const std::string&)> then;
    engine::Collision lastEnter;

private:
    void Note(const std::string& event, engine::GameObject* other) {
        m_journal->push_back(m_label + "." + event + "(" + (other ? other->name() : "?") + ")");
        if (then) then(*this, event);
    }

    std::shared_ptr<Journal> m_journal;
    std::string m_label;
};

class PhysicsFixture : public testing_support::HeadlessFixture {
protected:
    static constexpr double kStep = 0.02;

    PhysicsFixture() : world(engine().AddSystem<engine::PhysicsWorld>()) {}

    /// `n` frames of exactly one fixed step each.
    void Steps(int n) { Step(n, kStep); }

    /// A static box whose top face is at `top` (100 × 1 × 100 by default).
    engine::GameObject& Ground(float top = 0.f, engine::Vector3 size = {100.f, 1.f, 100.f}) {
        engine::GameObject& go = engine().CreateGameObject("Ground");
        go.transform().setPosition({0.f, top - size.y * 0.5f, 0.f});
        go.AddComponent<engine::BoxCollider>().setSize(size);
        return go;
    }

    engine::GameObject& DynamicBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = engine::Vector3::one(), float mass = 1.f) {
        engine::GameObject& go = engine().CreateGameObject(name);
        go.transform().setPosition(position);
        go.AddComponent<engine::BoxCollider>().setSize(size);
        go.AddComponent<engine::Rigidbody>().setMass(mass);
        return go;
    }

    ContactLog& Log(engine::GameObject& go, const std::string& label) {
        return go.AddComponent<ContactLog>(journal, label);
    }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal->begin(), journal->end(), line));
    }

    engine::PhysicsWorld& world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

} // namespace physics_testing
