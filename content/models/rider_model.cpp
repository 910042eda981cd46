/*
 * Makes the rider as a tree of rigid parts, each a mesh modelled around its own joint at the
 * origin. BuildRiderMeshes makes the ten meshes once, and BuildRider hangs them under a root for
 * each rider, so riders share geometry and differ only in their transforms. Both read the lengths
 * in kRider: a limb is modelled as long as the offset at which the next joint is placed, so a
 * length changed in just one of them would pull the joints apart.
 */
#include "content/models/rider_model.h"

#include <array>
#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"

namespace content::models {

namespace p = palette;
namespace rider = paths::rider;
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;

namespace {

// Leathers: dark suit, orange panels, white helmet: it stands out on every bike and road.
constexpr Color kSuit = p::kCharcoal;
constexpr Color kPanel = p::kSunsetOrange;
constexpr Color kHelmet = p::kSnow;
constexpr Color kGloves = p::kInk;

// Limbs have one mesh for both sides. BuildRider mirrors the joint positions but not the mesh, so
// a shape added at +x stays at +x on the left and the right.
struct RiderMeshes {
    std::shared_ptr<Mesh> hips, torso, head, visor, upperArm, lowerArm, hand, upperLeg, lowerLeg,
        foot;
};

/// A limb segment hanging from its joint along -y: `length` long, radius from `r0` to `r1`.
void AddLimb(MeshBuilder& b, float length, float r0, float r1) {
    // Each point is (radius, height), from the lower tip up to the top, and the zero radius at
    // both ends closes the shape. The ends reach past the joints so that neighbours overlap when
    // bent: an upper arm with r0 = 0.058 rises about 0.035 above the shoulder.
    const std::array<Vector2, 6> profile = {
        Vector2(0.f, -length - r1 * 0.6f), Vector2(r1 * 0.8f, -length - r1 * 0.4f),
        Vector2(r1, -length + r1 * 0.3f),  Vector2(r0, -r0 * 0.3f),
        Vector2(r0 * 0.8f, r0 * 0.4f),     Vector2(0.f, r0 * 0.6f)};
    b.AddLathe(profile, 8);
}

RiderMeshes BuildRiderMeshes() {
    const RiderProportions& k = kRider;
    RiderMeshes m;
    {
        MeshBuilder b;
        // The builder's colour applies to the shapes added after it, so the order of colour
        // changes and shapes matters in each block.
        b.color = kSuit;
        b.AddBox({0.3f, 0.16f, 0.22f}, Placement::At({0.f, 0.f, -0.02f}));
        b.color = kPanel;
        // Slightly wider than the hip box, 0.305 against 0.3, so the panel shows at the sides
        // instead of sharing a face with it.
        b.AddBox({0.305f, 0.04f, 0.16f}, Placement::At({0.f, 0.05f, -0.02f}));
        m.hips = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kSuit;
        const std::array<Vector2, 7> chest = {Vector2(0.f, -0.02f),  Vector2(0.13f, 0.f),
                                              Vector2(0.15f, 0.12f), Vector2(0.18f, 0.32f),
                                              Vector2(0.19f, 0.43f), Vector2(0.1f, 0.54f),
                                              Vector2(0.f, 0.55f)};
        // The lathe is round, so the depth is squashed to 0.68: the widest radius, 0.19, reaches
        // only about 0.129 to front and back. The chest panel below is placed at that depth.
        b.AddLathe(chest, 10, Placement::At({}, {}, {1.f, 1.f, 0.68f}));
        b.AddSphere(0.13f, 10, 6, Placement::At({0.f, 0.42f, -0.08f}, {}, {0.9f, 0.8f, 0.8f}));
        b.color = kPanel;
        for (float s : {-1.f, 1.f}) {
            // Centred on the point where BuildRider hangs the upper arm, so the cap keeps covering
            // the joint as the arm turns.
            b.AddSphere(0.075f, 8, 6, Placement::At({s * k.shoulderWidth, k.shoulderHeight, 0.f}));
            b.AddBox({0.025f, 0.3f, 0.1f},
                     Placement::At({s * 0.165f, 0.22f, 0.f}, {0.f, 0.f, s * -5.f}));
        }
        b.AddBox({0.06f, 0.32f, 0.02f}, Placement::At({0.f, 0.27f, 0.128f}));
        b.color = p::kSnow;
        // Its front face lies at 0.14, just ahead of the orange panel's 0.138, so the white strip
        // stays visible.
        b.AddBox({0.1f, 0.03f, 0.02f}, Placement::At({0.f, 0.36f, 0.13f}));
        m.torso = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = p::kInk;
        b.AddCylinder(0.05f, 0.055f, 0.1f, 8, Placement::At({0.f, 0.04f, 0.f}));
        b.color = kHelmet;
        b.AddSphere(0.145f, 14, 10, Placement::At({0.f, 0.18f, 0.01f}, {}, {1.f, 1.03f, 1.1f}));
        b.AddBox({0.16f, 0.07f, 0.12f}, Placement::At({0.f, 0.08f, 0.08f}, {18.f, 0.f, 0.f}));
        // A stripe over the crown from the brow to the nape, clear of the visor.
        b.color = kPanel;
        // Six steps of 25 degrees run from 55 to 205, measured from straight ahead up over the
        // crown. The radii 0.152 and 0.167 sit just outside the helmet's 0.149 and 0.16. Inside
        // this loop k is the step and hides the proportions.
        for (int k = 0; k < 6; ++k) {
            const float a0 = (55.f + 25.f * k) * engine::Mathf::Deg2Rad,
                        a1 = (55.f + 25.f * (k + 1)) * engine::Mathf::Deg2Rad;
            const Vector3 p0{0.f, 0.18f + std::sin(a0) * 0.152f, 0.01f + std::cos(a0) * 0.167f};
            const Vector3 p1{0.f, 0.18f + std::sin(a1) * 0.152f, 0.01f + std::cos(a1) * 0.167f};
            // Boxes 1.1 times as long as their step overlap at the bends. The up vector points
            // away from the helmet's centre, which turns the thin side outwards.
            b.AddBox({0.05f, Vector3::Distance(p0, p1) * 1.1f, 0.012f},
                     Along(p0, p1, glm::vec3(p0) - glm::vec3(0.f, 0.18f, 0.01f)));
        }
        b.color = p::kInk;
        b.AddBox({0.22f, 0.03f, 0.06f}, Placement::At({0.f, 0.14f, -0.15f}));
        m.head = b.Build(true);
        // The visor is a mesh of its own because it needs the glass material, which reads its
        // alpha from this vertex colour. Its front reaches z = 0.186, ahead of the helmet's 0.17.
        MeshBuilder v;
        v.color = Color(0.1f, 0.12f, 0.16f, 0.88f);
        v.AddSphere(0.135f, 14, 6, Placement::At({0.f, 0.185f, 0.075f}, {}, {1.02f, 0.42f, 0.82f}));
        m.visor = v.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kSuit;
        AddLimb(b, k.upperArm, 0.058f, 0.048f);
        b.color = kPanel;
        b.AddBox({0.02f, 0.2f, 0.04f}, Placement::At({0.052f, -0.15f, 0.f}));
        b.AddBox({0.02f, 0.2f, 0.04f}, Placement::At({-0.052f, -0.15f, 0.f}));
        m.upperArm = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kSuit;
        AddLimb(b, k.lowerArm, 0.048f, 0.04f);
        b.color = kGloves;
        // The cuff runs from 0.015 below the wrist to 0.075 above it, hiding the seam between
        // sleeve and hand.
        b.AddCylinder(0.05f, 0.05f, 0.09f, 8, Placement::At({0.f, -k.lowerArm + 0.03f, 0.f}));
        m.lowerArm = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kGloves;
        b.AddBox({0.07f, 0.1f, 0.05f}, Placement::At({0.f, -0.05f, 0.f}));
        b.AddBox({0.025f, 0.05f, 0.03f}, Placement::At({0.035f, -0.03f, 0.03f}, {0.f, 0.f, 0.f}));
        b.color = kPanel;
        b.AddBox({0.072f, 0.03f, 0.052f}, Placement::At({0.f, -0.02f, 0.f}));
        m.hand = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kSuit;
        AddLimb(b, k.upperLeg, 0.082f, 0.062f);
        b.color = kPanel;
        for (float s : {-1.f, 1.f})
            b.AddBox({0.02f, 0.3f, 0.05f}, Placement::At({s * 0.075f, -0.2f, 0.f}));
        m.upperLeg = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = kSuit;
        // The top radius repeats the lower radius of the thigh, 0.062, so the two match at the
        // knee; the arms do the same with 0.048 at the elbow.
        AddLimb(b, k.lowerLeg, 0.062f, 0.05f);
        b.color = p::kSnow;
        b.AddBox({0.06f, 0.08f, 0.05f}, Placement::At({0.f, -0.02f, 0.06f}));
        b.color = p::kInk;
        // The boot shaft starts 0.01 below the ankle and is wider than the calf it covers, so it
        // overlaps the foot, which is a separate part.
        b.AddCylinder(0.062f, 0.066f, 0.22f, 8, Placement::At({0.f, -k.lowerLeg + 0.1f, 0.f}));
        m.lowerLeg = b.Build(true);
    }
    {
        MeshBuilder b;
        b.color = p::kInk;
        b.AddBox({0.09f, 0.08f, 0.25f}, Placement::At({0.f, -0.03f, 0.06f}));
        b.color = p::kSnow;
        // The white sole is the lowest point of the rider's foot, 0.075 below the ankle joint.
        b.AddBox({0.095f, 0.02f, 0.26f}, Placement::At({0.f, -0.065f, 0.06f}));
        b.color = kPanel;
        b.AddBox({0.095f, 0.025f, 0.05f}, Placement::At({0.f, 0.0f, 0.12f}));
        m.foot = b.Build(true);
    }
    return m;
}

// Positions are relative to the parent joint, so turning one part carries everything below it. The
// arms hang from the spine and the legs from the hips: leaning the torso moves the arms and head
// but leaves the legs alone.
void BuildRider(GameObject& root, const RiderMeshes& m, const Surfaces& s) {
    const RiderProportions& k = kRider;
    GameObject& hips =
        AddPart(root, std::string(rider::kHips), m.hips, s.solid, {0.f, k.hipHeight, 0.f});
    GameObject& spine =
        AddPart(hips, std::string(rider::kSpine), m.torso, s.solid, {0.f, k.spineHeight, 0.f});
    GameObject& head =
        AddPart(spine, std::string(rider::kHead), m.head, s.solid, {0.f, k.neckHeight, 0.02f});
    AddPart(head, "Visor", m.visor, s.glass);
    // Side -1 is the left, at -x; it picks the joint's name and mirrors its offset.
    for (float side : {-1.f, 1.f}) {
        const bool left = side < 0.f;
        GameObject& upper =
            AddPart(spine, std::string(left ? rider::kUpperArmL : rider::kUpperArmR), m.upperArm,
                    s.solid, {side * k.shoulderWidth, k.shoulderHeight, 0.f});
        GameObject& lower =
            AddPart(upper, std::string(left ? rider::kLowerArmL : rider::kLowerArmR), m.lowerArm,
                    s.solid, {0.f, -k.upperArm, 0.f});
        AddPart(lower, std::string(left ? rider::kHandL : rider::kHandR), m.hand, s.solid,
                {0.f, -k.lowerArm, 0.f});
    }
    for (float side : {-1.f, 1.f}) {
        const bool left = side < 0.f;
        GameObject& upper = AddPart(hips, std::string(left ? rider::kUpperLegL : rider::kUpperLegR),
                                    m.upperLeg, s.solid, {side * k.hipWidth, -0.02f, 0.f});
        GameObject& lower =
            AddPart(upper, std::string(left ? rider::kLowerLegL : rider::kLowerLegR), m.lowerLeg,
                    s.solid, {0.f, -k.upperLeg, 0.f});
        AddPart(lower, std::string(left ? rider::kFootL : rider::kFootR), m.foot, s.solid,
                {0.f, -k.lowerLeg, 0.f});
    }
}

} // namespace

// The meshes are built here, at registration, and not on first use. The callback holds shared
// pointers to them and to the surfaces, so both live as long as the callback does.
void RegisterRider(engine::Engine& engine, const std::shared_ptr<const Surfaces>& surfaces) {
    auto meshes = std::make_shared<const RiderMeshes>(BuildRiderMeshes());
    engine.resources().Register(std::string(paths::kRider), [meshes, surfaces](GameObject& root) {
        BuildRider(root, *meshes, *surfaces);
    });
}

} // namespace content::models
