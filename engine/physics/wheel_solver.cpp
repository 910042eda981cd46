/*
 * Solves the wheels of one body in phases that must keep their order. First each active wheel's
 * motor and damping change its spin, and its ray either yields a contact or marks it airborne. The
 * suspension is iterated next, because the friction limits depend on the loads it settles on.
 * Those limits are then fixed, the brake and tyre rows are iterated against them, and the results
 * go back to the wheels. The phases share the contact list and the bodies' velocities: Push
 * changes a velocity at once, and VelocityAt reads it for the next row.
 */
#include "engine/physics/wheel_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/wheel_collider.h"

namespace engine::detail {

namespace {

constexpr float kMinSlipSpeed = 0.5f; ///< m/s: below it slips are measured against this speed
constexpr int kSuspensionIterations = 8;
constexpr int kFrictionIterations = 8;

/// How fast the body's point `p` moves along `dir` per unit impulse along `dir` there, with the
/// body's frozen axes taken into account the way Bullet applies impulses.
float InverseMass(const btRigidBody* b, const btVector3& p, const btVector3& dir) {
    // A missing or immovable body adds nothing, so the sum over both sides of a contact works for
    // static ground too. For a free 1000 kg body pushed straight through its centre of mass the
    // result is 0.001.
    if (!b || b->getInvMass() == 0.f) return 0.f;
    const btVector3 r = p - b->getCenterOfMassPosition();
    const btVector3 linear = dir * b->getLinearFactor();
    const btVector3 spin =
        (b->getInvInertiaTensorWorld() * r.cross(linear)) * b->getAngularFactor();
    return b->getInvMass() * linear.dot(dir) + spin.dot(r.cross(dir));
}

btVector3 VelocityAt(const btRigidBody* b, const btVector3& p) {
    return b ? b->getVelocityInLocalPoint(p - b->getCenterOfMassPosition())
             : btVector3(0.f, 0.f, 0.f);
}

void Push(btRigidBody& body, btRigidBody* ground, const btVector3& p, const btVector3& impulse) {
    // Both bodies get the same impulse with opposite signs at the same point, which conserves
    // momentum between the car and a movable ground.
    body.applyImpulse(impulse, p - body.getCenterOfMassPosition());
    if (ground) ground->applyImpulse(-impulse, p - ground->getCenterOfMassPosition());
}

/// Keeps each impulse within what its slip gives (`lx`, `ly`) and the pair inside the friction
/// ellipse of the tyre's peak grip (`px`, `py`): grip used in one direction is lost in the other.
void ClampFriction(float& x, float& y, float lx, float ly, float px, float py) {
    x = std::clamp(x, -lx, lx);
    y = std::clamp(y, -ly, ly);
    // A zero peak would divide by zero below; its slip limit is then zero as well, so the clamp
    // above has already removed that component.
    if (px <= 0.f || py <= 0.f) return;
    const float e = (x / px) * (x / px) + (y / py) * (y / py);
    if (e > 1.f) {
        // Scaling both parts equally keeps the direction of the force. With both limits and both
        // peaks at 4, the pair (3, 4) gives e = 25/16 and k = 0.8, hence (2.4, 3.2).
        const float k = 1.f / std::sqrt(e);
        x *= k;
        y *= k;
    }
}

void BrakeFreeWheel(float& omega, float brakeTorque, float dt, float invInertia) {
    // The most the brake can take off the spin in this step. At 100 N·m, 0.02 s and an inertia of
    // 2.5 that is 0.8 rad/s: a spin of 5 drops to 4.2, while 0.6 becomes exactly 0 instead of
    // changing sign.
    const float stop = std::max(0.f, brakeTorque) * dt * invInertia;
    omega = std::fabs(omega) <= stop ? 0.f : omega - std::copysign(stop, omega);
}

} // namespace

void WheelSolver::Solve(PhysicsScene& scene, BodyProxy& body, float dt,
                        std::vector<DebugLine>* lines) {
    btRigidBody& b = *body.body;
    const btQuaternion rot = b.getWorldTransform().getRotation();
    const btVector3 up = quatRotate(rot, btVector3(0.f, 1.f, 0.f));
    const btVector3 bodyForward = quatRotate(rot, btVector3(0.f, 0.f, 1.f));
    const std::uint32_t mask = scene.settings().CollisionMask(body.layer);

    std::vector<Contact>& contacts = m_contacts;
    contacts.clear();
    for (WheelCollider* w : body.wheels) {
        if (!w->isActiveAndEnabled()) {
            w->m_grounded = false;
            continue;
        }
        // The floors on radius and mass keep the inertia above zero, so its inverse stays finite.
        const float r = std::max(w->m_radius, 1e-3f);
        const float travel = std::max(w->m_suspensionDistance, 0.f);
        const float inertia = 0.5f * std::max(w->m_mass, 1e-3f) * r * r;
        const float invInertia = 1.f / inertia;
        w->m_omega += w->m_motorTorque * dt * invInertia;
        // The fraction removed is capped at 1, so strong damping can stop the wheel but not turn
        // it backwards.
        w->m_omega -= w->m_omega * std::min(1.f, std::max(0.f, w->m_dampingRate) * dt * invInertia);

        const btVector3 mount = ToBt(w->transform().TransformPoint(w->m_center));
        // The ray ends where the bottom of the tyre is at full extension: 0.3 m of travel plus a
        // 0.5 m radius gives 0.8 m.
        const btVector3 end = mount - up * (travel + r);
        PhysicsScene::RayResult hit;
        if (!scene.CastRay(mount, end, mask, &body, hit)) {
            // An airborne wheel gets no contact and so no brake row later; its brake has to act
            // here.
            BrakeFreeWheel(w->m_omega, w->m_brakeTorque, dt, invInertia);
            w->m_grounded = false;
            w->m_extension = travel;
            w->m_loadImpulse = 0.f;
            w->m_hit = WheelHit{};
            if (lines) lines->push_back({FromBt(mount), FromBt(end), {1.f, 0.2f, 0.2f}});
            continue;
        }
        Contact c;
        c.wheel = w;
        c.point = hit.point;
        c.normal = hit.normal;
        const float distance = hit.fraction * (travel + r);
        // With travel 0.3 and radius 0.5, a hit at 0.65 m gives a compression of 0.15, and one at
        // 0.4 m gives 0.4. The extension stored below is clamped, so the drawn wheel stops at the
        // mount.
        c.compression = travel - (distance - r); // beyond the travel once the tyre bottoms out
        c.target = std::clamp(w->m_spring.targetPosition, 0.f, 1.f) * travel;
        c.spring = std::max(0.f, w->m_spring.spring);
        c.damper = std::max(0.f, w->m_spring.damper);
        w->m_extension = std::clamp(distance - r, 0.f, travel);

        const btVector3 steered =
            quatRotate(btQuaternion(up, w->m_steerAngle * Mathf::Deg2Rad), bodyForward);
        // Removes the part of the heading along the normal, so that drive and brake forces lie in
        // the ground plane.
        c.forward = steered - c.normal * c.normal.dot(steered);
        // When the wheel heads straight into the surface almost nothing is left to normalize, so
        // an arbitrary tangent is used.
        if (c.forward.length2() < 1e-8f) {
            btPlaneSpace1(c.normal, c.forward, c.side);
        } else {
            c.forward.normalize();
        }
        c.side = c.normal.cross(c.forward).normalized();
        if (hit.collider->owner) c.ground = hit.collider->owner->body.get();
        c.radius = r;
        c.invInertia = invInertia;
        c.dn = InverseMass(&b, c.point, c.normal) + InverseMass(c.ground, c.point, c.normal);
        // The last term is the wheel's own spin giving way at the rim. Only the forward row has
        // it, since a sideways push does not turn the wheel; it also keeps dx above zero.
        c.dx = InverseMass(&b, c.point, c.forward) + InverseMass(c.ground, c.point, c.forward) +
               r * r * invInertia;
        c.dy = InverseMass(&b, c.point, c.side) + InverseMass(c.ground, c.point, c.side);
        c.brakeLimit = std::max(0.f, w->m_brakeTorque) * dt;
        w->m_hit.m_collider = *hit.collider->collider;
        // Start from last step's load: a resting body needs only a touch-up.
        c.normalImpulse = std::max(0.f, w->m_loadImpulse);
        if (c.normalImpulse > 0.f) Push(b, c.ground, c.point, c.normal * c.normalImpulse);
        contacts.push_back(c);
        if (lines) lines->push_back({FromBt(mount), FromBt(c.point), {0.2f, 1.f, 0.2f}});
    }
    for (int it = 0; !contacts.empty() && it < kSuspensionIterations; ++it)
        for (Contact& c : contacts) {
            const float rel =
                (VelocityAt(&b, c.point) - VelocityAt(c.ground, c.point)).dot(c.normal);
            // An implicit spring and damper. The compression at the end of the step is the present
            // one minus rel·dt, so the spring's stiffness joins the damper in beta, and the
            // divisor accounts for how the impulse itself changes rel. At rest delta reaches zero
            // when the impulse equals spring·(compression − target)·dt: 35000 · 0.1 · 0.02 = 70
            // N·s, a load of 3500 N.
            const float beta = c.spring * dt + c.damper;
            const float delta =
                (c.spring * (c.compression - c.target) * dt - c.normalImpulse - rel * dt * beta) /
                (c.dn * dt * beta + 1.f);
            // The running total is clamped, not the change, so a later pass may take back impulse
            // given earlier while the ground still never pulls the wheel down.
            const float next = std::max(0.f, c.normalImpulse + delta);
            Push(b, c.ground, c.point, c.normal * (next - c.normalImpulse));
            c.normalImpulse = next;
        }

    for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        const float load = c.normalImpulse / dt;
        const btVector3 rel = VelocityAt(&b, c.point) - VelocityAt(c.ground, c.point);
        const float vf = rel.dot(c.forward);
        const float vs = rel.dot(c.side);
        // The floor keeps slip finite near standstill. A rim turning at 1 m/s on a stationary car
        // gives a slip of 1 / 0.5 = 2, reported as −2 in forwardSlip because the wheel is driving.
        const float across = std::max(std::fabs(vf), kMinSlipSpeed);
        const float longitudinal = (w.m_omega * c.radius - vf) / across;
        const float lateral = std::atan(vs / across);
        w.m_hit.forwardSlip = -longitudinal;
        w.m_hit.sidewaysSlip = lateral;
        const float forwardGrip = std::max(0.f, w.m_forward.stiffness) * load * dt;
        const float sideGrip = std::max(0.f, w.m_sideways.stiffness) * load * dt;
        // Only the size of the curve's value matters here; the direction of the force comes from
        // the velocity rows below.
        c.forwardLimit = std::fabs(w.m_forward.Evaluate(longitudinal)) * forwardGrip;
        c.sideLimit = std::fabs(w.m_sideways.Evaluate(lateral)) * sideGrip;
        c.forwardPeak =
            std::max(std::fabs(w.m_forward.extremumValue), std::fabs(w.m_forward.asymptoteValue)) *
            forwardGrip;
        c.sidePeak = std::max(std::fabs(w.m_sideways.extremumValue),
                              std::fabs(w.m_sideways.asymptoteValue)) *
                     sideGrip;
    }

    for (int it = 0; !contacts.empty() && it < kFrictionIterations; ++it)
        for (Contact& c : contacts) {
            WheelCollider& w = *c.wheel;
            if (c.brakeLimit > 0.f) {
                // The impulse that would stop the spin, limited by the brake's torque over the
                // step. At 10 rad/s and an inertia of 2.5 it takes −25; with a limit of 10 the
                // spin only falls to 6. Repeating this each pass lets the brake hold the wheel
                // against the grip that tries to turn it.
                const float next = std::clamp(c.brakeImpulse - w.m_omega / c.invInertia,
                                              -c.brakeLimit, c.brakeLimit);
                w.m_omega += (next - c.brakeImpulse) * c.invInertia;
                c.brakeImpulse = next;
            }
            const btVector3 rel = VelocityAt(&b, c.point) - VelocityAt(c.ground, c.point);
            // Zero means the rim rolls with the ground. The row aims for that, and the clamp below
            // lets the tyre slide when it would need more grip than it has.
            const float slipVelocity = rel.dot(c.forward) - w.m_omega * c.radius;
            float fx = c.forwardImpulse - slipVelocity / c.dx;
            float fy = c.dy > 0.f ? c.sideImpulse - rel.dot(c.side) / c.dy : 0.f;
            ClampFriction(fx, fy, c.forwardLimit, c.sideLimit, c.forwardPeak, c.sidePeak);
            const float dx = fx - c.forwardImpulse, dy = fy - c.sideImpulse;
            c.forwardImpulse = fx;
            c.sideImpulse = fy;
            Push(b, c.ground, c.point, c.forward * dx + c.side * dy);
            // The reaction to the tyre force: an impulse that pushes the body forward slows the
            // wheel.
            w.m_omega -= dx * c.radius * c.invInertia;
        }

    for (const Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        w.m_grounded = true;
        // Seeds the normal impulse of the next step.
        w.m_loadImpulse = c.normalImpulse;
        w.m_hit.point = FromBt(c.point);
        w.m_hit.normal = FromBt(c.normal);
        w.m_hit.forwardDir = FromBt(c.forward);
        w.m_hit.sidewaysDir = FromBt(c.side);
        w.m_hit.force = c.normalImpulse / dt;
    }
    // Airborne wheels are turned here too, as they have no contact. The angle is wrapped so it
    // stays small enough to keep its precision.
    for (WheelCollider* w : body.wheels)
        w->m_spinAngle = Mathf::Repeat(w->m_spinAngle + w->m_omega * dt * Mathf::Rad2Deg, 360.f);
}

} // namespace engine::detail
