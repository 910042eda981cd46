// Transforms: local and world pose, parenting, child order, lookup by path and change notices.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/math_matchers.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::SameRotation;
using testing_support::VecNear;

class TransformTest : public testing_support::HeadlessFixture {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine().CreateGameObject(name, parent).transform();
    }
    /// A parent at (5, 0, 0), turned 90 degrees to the right, scaled by 2.
    Transform& TurnedParent() {
        Transform& p = Make("Parent");
        p.setLocalPosition({5.f, 0.f, 0.f});
        p.setLocalRotation(Quaternion::Euler(0.f, 90.f, 0.f));
        p.setLocalScale({2.f, 2.f, 2.f});
        return p;
    }
};

/// Writes each notice as "Name:Kind" (one line per kind in the notice).
class NoticeLog final : public TransformListener {
public:
    explicit NoticeLog(std::vector<std::string>& lines) : m_lines(lines) {}
    void OnTransformChanged(Transform& t, TransformChange changes) override {
        const std::pair<TransformChange, const char*> kinds[] = {
            {TransformChange::Pose, "Pose"},
            {TransformChange::Parent, "Parent"},
            {TransformChange::Children, "Children"},
            {TransformChange::SiblingOrder, "SiblingOrder"}};
        for (const auto& [kind, name] : kinds)
            if (Any(changes & kind)) m_lines.push_back(t.gameObject().name() + ":" + name);
        if (then) then();
    }
    std::function<void()> then; ///< runs inside the notice

private:
    std::vector<std::string>& m_lines;
};

/// A component whose listener watches another object's transform.
class Follower final : public Component {
public:
    Follower(Transform& target, std::vector<std::string>& lines) : m_log(lines) {
        m_log.Watch(target);
    }

private:
    NoticeLog m_log;
};

std::vector<std::string> Names(const Transform& t) {
    std::vector<std::string> out;
    for (Transform* c : t.children())
        out.push_back(c->gameObject().name());
    return out;
}

TEST_F(TransformTest, WorldPoseComposesTheParentChain) {
    Transform& p = TurnedParent();
    Transform& c = Make("Child", &p);
    c.setLocalPosition({0.f, 0.f, 1.f});
    c.setLocalRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    EXPECT_THAT(c.position(), VecNear({7.f, 0.f, 0.f})); // forward of the parent is +x, scaled
    EXPECT_THAT(c.rotation(), SameRotation(Quaternion::Euler(0.f, 180.f, 0.f)));
    EXPECT_THAT(c.forward(), VecNear({0.f, 0.f, -1.f}));
    EXPECT_THAT(c.lossyScale(), VecNear({2.f, 2.f, 2.f}));
    EXPECT_THAT(p.forward(), VecNear({1.f, 0.f, 0.f}));
    EXPECT_THAT(p.right(), VecNear({0.f, 0.f, -1.f}));
    EXPECT_THAT(p.up(), VecNear({0.f, 1.f, 0.f}));

    // Moving the parent after the child's pose was read moves the child.
    p.setLocalPosition({0.f, 3.f, 0.f});
    EXPECT_THAT(c.position(), VecNear({2.f, 3.f, 0.f}));
    c.setPosition({0.f, 0.f, 0.f});
    EXPECT_THAT(c.localPosition(), VecNear({0.f, -1.5f, 0.f}));
    c.setRotation(Quaternion::identity());
    EXPECT_THAT(c.localRotation(), SameRotation(Quaternion::Euler(0.f, -90.f, 0.f)));
}

TEST_F(TransformTest, PointsDirectionsAndVectorsConvertBothWays) {
    Transform& p = TurnedParent();
    const Vector3 local{1.f, 2.f, 3.f};
    // Rotation takes (1, 2, 3) to (3, 2, -1); scale doubles; then the offset.
    EXPECT_THAT(p.TransformPoint(local), VecNear({11.f, 4.f, -2.f}));
    EXPECT_THAT(p.InverseTransformPoint(p.TransformPoint(local)), VecNear(local));
    EXPECT_THAT(p.TransformDirection(local), VecNear({3.f, 2.f, -1.f}));
    EXPECT_THAT(p.InverseTransformDirection({3.f, 2.f, -1.f}), VecNear(local));
    EXPECT_THAT(p.TransformVector(local), VecNear({6.f, 4.f, -2.f}));
    EXPECT_THAT(p.InverseTransformVector({6.f, 4.f, -2.f}), VecNear(local));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& p = TurnedParent();
    const Quaternion turn = Quaternion::Euler(10.f, 20.f, 30.f);

    Transform& kept = Make("Kept");
    kept.setPosition({1.f, 2.f, 3.f});
    kept.setRotation(turn);
    kept.SetParent(&p, true);
    EXPECT_EQ(kept.parent(), &p);
    EXPECT_THAT(kept.position(), VecNear({1.f, 2.f, 3.f}));
    EXPECT_THAT(kept.rotation(), SameRotation(turn));
    EXPECT_THAT(kept.lossyScale(), VecNear({1.f, 1.f, 1.f}));
    EXPECT_THAT(kept.localScale(), VecNear({0.5f, 0.5f, 0.5f}));

    Transform& local = Make("Local");
    local.setLocalPosition({1.f, 2.f, 3.f});
    local.setLocalRotation(turn);
    local.SetParent(&p, false);
    EXPECT_THAT(local.localPosition(), VecNear({1.f, 2.f, 3.f}));
    EXPECT_THAT(local.localRotation(), SameRotation(turn));
    EXPECT_THAT(local.position(), VecNear({11.f, 4.f, -2.f}));

    // Back to the root keeping the world pose.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_THAT(kept.position(), VecNear({1.f, 2.f, 3.f}));
    EXPECT_THAT(kept.localScale(), VecNear({1.f, 1.f, 1.f}));
    EXPECT_THAT(Names(p), ElementsAre("Local"));

    p.DetachChildren();
    EXPECT_EQ(p.childCount(), 0);
    EXPECT_THAT(local.position(), VecNear({11.f, 4.f, -2.f}));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeReordered) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &root);
    EXPECT_THAT(Names(root), ElementsAre("A", "B", "C"));
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetAsFirstSibling();
    EXPECT_THAT(Names(root), ElementsAre("C", "A", "B"));
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    c.SetAsLastSibling();
    EXPECT_THAT(Names(root), ElementsAre("A", "B", "C"));
    a.SetSiblingIndex(1);
    EXPECT_THAT(Names(root), ElementsAre("B", "A", "C"));
    b.SetSiblingIndex(99); // clamped to the end
    EXPECT_THAT(Names(root), ElementsAre("A", "C", "B"));

    b.SetParent(&a);
    EXPECT_THAT(Names(root), ElementsAre("A", "C"));
    EXPECT_EQ(&b.root(), &root);
    EXPECT_TRUE(b.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(b));
}

TEST_F(TransformTest, FindWalksAPathOfNames) {
    Transform& bike = Make("Bike");
    Transform& body = Make("Body", &bike);
    Transform& wheel = Make("Wheel", &body);
    Make("Wheel", &bike); // same name one level up: paths tell them apart
    EXPECT_EQ(bike.Find("Body"), &body);
    EXPECT_EQ(bike.Find("Body/Wheel"), &wheel);
    EXPECT_NE(bike.Find("Wheel"), &wheel);
    EXPECT_EQ(bike.Find("Body/Nope"), nullptr);
    EXPECT_EQ(bike.Find("Wheel/Body"), nullptr);
    EXPECT_EQ(bike.Find(""), nullptr);

    EXPECT_EQ(engine().Find("Bike/Body/Wheel"), &wheel.gameObject());
    EXPECT_EQ(engine().Find("Body"), &body.gameObject());
    body.gameObject().SetActive(false);
    EXPECT_EQ(engine().Find("Bike/Body/Wheel"), nullptr); // only active objects
    EXPECT_EQ(engine().Find("Body"), nullptr);
    EXPECT_EQ(bike.Find("Body/Wheel"), &wheel); // the transform walk sees inactive ones
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    Transform& t = Make("T");
    t.setRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    t.Translate({0.f, 0.f, 2.f});
    EXPECT_THAT(t.position(), VecNear({2.f, 0.f, 0.f}));
    t.Translate({0.f, 0.f, 2.f}, Space::World);
    EXPECT_THAT(t.position(), VecNear({2.f, 0.f, 2.f}));

    t.Rotate({90.f, 0.f, 0.f}); // pitch about its own right axis, now world -z
    EXPECT_THAT(t.forward(), VecNear({0.f, -1.f, 0.f}));
    t.setRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    t.Rotate({90.f, 0.f, 0.f}, Space::World); // about world +x
    EXPECT_THAT(t.forward(), VecNear({1.f, 0.f, 0.f}));
    EXPECT_THAT(t.up(), VecNear({0.f, 0.f, 1.f}));

    t.LookAt(Vector3{2.f, 0.f, 10.f});
    EXPECT_THAT(t.forward(), VecNear({0.f, 0.f, 1.f}));
    EXPECT_THAT(t.up(), VecNear({0.f, 1.f, 0.f}));
}

// ---------------------------------------------------------------------------------------------
// Kinds of transform

/// A transform with a setting of its own, as a UI rect has.
class SizedTransform final : public Transform {
public:
    float width = 0.f;
};

bool IsSized(const GameObject& go) {
    return dynamic_cast<SizedTransform*>(&go.transform());
}

TEST_F(TransformTest, AnObjectMadeWithADerivedKindKeepsItAndLookupsFindIt) {
    GameObject& canvas = engine().CreateGameObject<SizedTransform>("Canvas");
    GameObject& panel = engine().CreateGameObject<SizedTransform>("Panel", &canvas.transform());
    GameObject& icon = engine().CreateGameObject("Icon", &panel.transform());
    ASSERT_TRUE(IsSized(canvas));
    ASSERT_TRUE(IsSized(panel));
    EXPECT_FALSE(IsSized(icon));
    EXPECT_EQ(panel.components().size(), 1u); // the transform is the only component

    auto* sized = panel.GetComponent<SizedTransform>();
    EXPECT_EQ(sized, &panel.transform());
    EXPECT_EQ(panel.GetComponent<Transform>(), &panel.transform());
    EXPECT_EQ(icon.GetComponent<SizedTransform>(), nullptr);
    EXPECT_EQ(icon.GetComponentInParent<SizedTransform>(), sized);
    EXPECT_EQ(canvas.GetComponentsInChildren<SizedTransform>().size(), 2u);
    EXPECT_EQ(panel.transform().parent(), &canvas.transform());
    sized->width = 300.f;
    canvas.transform().setPosition({0.f, 2.f, 0.f});
    EXPECT_THAT(icon.transform().position(), VecNear({0.f, 2.f, 0.f}));
}

TEST_F(TransformTest, APrefabDeclaresItsRootKindAndInstantiateKeepsEveryKind) {
    const Prefab& popup =
        engine().resources().Register<SizedTransform>("UI/Popup", [this](GameObject& root) {
            static_cast<SizedTransform&>(root.transform()).width = 400.f;
            engine().CreateGameObject<SizedTransform>("Title", &root.transform());
            engine().CreateGameObject("Sparkle", &root.transform());
        });
    const Prefab& plain = engine().resources().Register("Props/Cone", [](GameObject&) {});
    EXPECT_FALSE(IsSized(engine().Instantiate(plain)));

    auto expectKinds = [](const GameObject& root) {
        EXPECT_TRUE(IsSized(root)) << root.name();
        ASSERT_NE(root.transform().Find("Title"), nullptr);
        EXPECT_TRUE(IsSized(root.transform().Find("Title")->gameObject()));
        ASSERT_NE(root.transform().Find("Sparkle"), nullptr);
        EXPECT_FALSE(IsSized(root.transform().Find("Sparkle")->gameObject()));
    };
    GameObject& first = engine().Instantiate(popup);
    expectKinds(first);
    EXPECT_EQ(first.GetComponent<SizedTransform>()->width, 400.f);
    expectKinds(engine().Instantiate(popup, Vector3(1.f, 0.f, 0.f), Quaternion::identity()));
    expectKinds(engine().Instantiate(first));
    expectKinds(engine().Instantiate(first, Vector3(1.f, 0.f, 0.f), Quaternion::identity()));
}

class TransformNoticeTest : public TransformTest {
protected:
    /// Root > Mid > Leaf, each watched, with their poses read so the next change is told.
    TransformNoticeTest() : root(Make("Root")), mid(Make("Mid", &root)), leaf(Make("Leaf", &mid)) {
        for (auto [log, t] : {std::pair{&rootLog, &root}, {&midLog, &mid}, {&leafLog, &leaf}})
            log->Watch(*t);
        leaf.position();
    }

    std::vector<std::string> lines;
    NoticeLog rootLog{lines}, midLog{lines}, leafLog{lines};
    Transform& root;
    Transform& mid;
    Transform& leaf;
};

TEST_F(TransformNoticeTest, APoseChangeReachesTheListenersBelowOnceUntilThePoseIsReadAgain) {
    root.setLocalPosition({1.f, 0.f, 0.f});
    EXPECT_THAT(lines, ElementsAre("Root:Pose", "Mid:Pose", "Leaf:Pose"));

    // Still stale: neither the moved transform nor anything below it is told again.
    lines.clear();
    root.setLocalRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    mid.setLocalScale({2.f, 2.f, 2.f});
    leaf.setLocalPosition({0.f, 0.f, 1.f});
    EXPECT_THAT(lines, IsEmpty());

    // Reading the leaf refreshes the whole chain above it; a change in the middle tells only the
    // middle and below.
    EXPECT_THAT(leaf.position(), VecNear({3.f, 0.f, 0.f}));
    mid.setLocalPosition({0.f, 1.f, 0.f});
    EXPECT_THAT(lines, ElementsAre("Mid:Pose", "Leaf:Pose"));

    // A stale leaf under a fresh parent: the parent's move tells the parent only.
    lines.clear();
    root.position();
    root.setLocalPosition({0.f, 0.f, 0.f});
    EXPECT_THAT(lines, ElementsAre("Root:Pose"));
}

TEST_F(TransformNoticeTest, ReparentingTellsBothParentsAndTheWholeMovedSubtree) {
    Transform& other = Make("Other");
    NoticeLog otherLog(lines);
    otherLog.Watch(other);
    mid.SetParent(&other);
    EXPECT_THAT(lines, ElementsAre("Root:Children", "Other:Children", "Mid:Pose", "Leaf:Pose",
                                   "Mid:Parent", "Leaf:Parent"));

    // Parent changes are told even where the pose is stale (the leaf); a child leaving with its
    // object too.
    lines.clear();
    mid.SetParent(&root, false);
    EXPECT_THAT(lines, ElementsAre("Other:Children", "Root:Children", "Mid:Pose", "Mid:Parent",
                                   "Leaf:Parent"));
    lines.clear();
    engine().Destroy(mid.gameObject());
    Step();
    EXPECT_THAT(lines, ElementsAre("Root:Children"));
}

TEST_F(TransformNoticeTest, ReorderingChildrenTellsTheParentOnlyWhenTheOrderChanges) {
    Transform& second = Make("Second", &root);
    lines.clear();
    second.SetAsFirstSibling();
    mid.SetSiblingIndex(1); // already there
    EXPECT_THAT(lines, ElementsAre("Root:SiblingOrder"));
    EXPECT_THAT(Names(root), ElementsAre("Second", "Mid"));
}

TEST_F(TransformNoticeTest, WatchingEndsWithTheListenerOrTheTransform) {
    // A listener that stops the next one on the same transform mid-notice: the walk goes on, the
    // stopped one is not called.
    NoticeLog extra(lines);
    extra.Watch(root);
    rootLog.then = [&extra] { extra.StopWatching(); };
    root.setLocalPosition({1.f, 0.f, 0.f});
    EXPECT_THAT(lines, ElementsAre("Root:Pose", "Mid:Pose", "Leaf:Pose"));
    EXPECT_EQ(extra.watched(), nullptr);

    // A component's listener goes with the component.
    GameObject& watcher = engine().CreateGameObject("Watcher");
    Component& follower = watcher.AddComponent<Follower>(leaf, lines);
    engine().Destroy(follower);
    Step();
    lines.clear();
    leaf.position();
    leaf.setLocalPosition({0.f, 5.f, 0.f});
    EXPECT_THAT(lines, ElementsAre("Leaf:Pose")); // the leaf's own listener only

    // A transform that goes first lets its listener go: it watches nothing, and ends safely later.
    NoticeLog orphan(lines);
    orphan.Watch(Make("Doomed"));
    engine().Destroy(orphan.watched()->gameObject());
    Step();
    EXPECT_EQ(orphan.watched(), nullptr);
}

} // namespace
} // namespace engine
