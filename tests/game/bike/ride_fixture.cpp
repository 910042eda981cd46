/*
 * Builds a rideable race scene from code and hands tests direct pointers into it. SetUp adds the
 * physics, animation and audio systems, registers the model, finish line and scene builders by
 * name, and then builds the interface root. BuildRide wires the bike, rider, ragdoll and race
 * controller together, and one frame is run before SetUp collects the references that the builder
 * itself leaves unset. After that the helpers drive the scene by writing the bike's position and
 * velocity or by queueing input, and a frame must run before the game code reacts.
 */
#include "tests/game/bike/ride_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/swing_twist_joint.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game/audio/music_add.h"
#include "game/bike/car_data.h"
#include "game/road/jiasu_controller.h"

namespace testing_support {

namespace {

// Makes the smallest controller the game code can drive: the named parameters plus one layer
// holding a single state with no motion. `ik` switches on that layer's IK pass, which the rider
// asks for and the bike does not.
std::shared_ptr<engine::AnimatorController>
Controller(std::initializer_list<std::pair<const char*, engine::AnimatorParameterType>> parameters,
           bool ik) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters) {
        engine::AnimatorParameter p;
        p.name = name;
        p.type = type;
        controller->parameters.push_back(p);
    }
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states.emplace_back().name = "ride";
    layer.ikPass = ik;
    controller->layers.push_back(layer);
    return controller;
}

// The offset is local to the parent, so nested calls build a skeleton whose parts move with
// whatever holds them.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& at = {}) {
    engine::GameObject& obj = parent.engine().CreateGameObject(name, &parent.transform());
    obj.transform().setLocalPosition(at);
    return obj;
}

// Nothing plays on its own, so an effect found playing in a test was started by the game code.
engine::Ref<engine::ParticleSystem> Effect(engine::GameObject& parent, const std::string& name) {
    auto& par = Child(parent, name).AddComponent<engine::ParticleSystem>();
    par.playOnAwake = false;
    return par;
}

/// The bike model: child 0 the frame, 1 and 2 the visual wheels, then its anchors.
void BuildModel(engine::GameObject& root) {
    Child(root, "frame");
    Child(root, "front wheel", {0.f, 0.3f, 0.7f});
    Child(root, "rear wheel", {0.f, 0.3f, -0.7f});
    // The anchors live on the model's root and point at its children, so the rider's hands, feet
    // and seat can be found without searching by name.
    auto& anchors = root.AddComponent<motoway::car_data>();
    anchors.cardata.fairtrans = Child(root, "flame", {0.f, 0.5f, -1.f}).transform();
    anchors.cardata.tail = Child(root, "exhaust", {0.2f, 0.4f, -0.9f}).transform();
    anchors.cardata.pigu = Child(root, "seat", {0.f, 0.9f, -0.1f}).transform();
    anchors.data.rightHand = Child(root, "grip R", {0.3f, 1.1f, 0.5f}).transform();
    anchors.data.leftHand = Child(root, "grip L", {-0.3f, 1.1f, 0.5f}).transform();
    anchors.data.rightFoot = Child(root, "peg R", {0.2f, 0.4f, 0.f}).transform();
    anchors.data.leftFoot = Child(root, "peg L", {-0.2f, 0.4f, 0.f}).transform();
    anchors.data.leftFoot_state = Child(root, "foot down", {-0.5f, 0.f, 0.f}).transform();
}

void BuildSounds(engine::Engine& e) {
    engine::GameObject& audio = e.CreateGameObject("music");
    auto& manager = audio.AddComponent<motoway::music>();
    // Casting the index covers every sound only because the class values run from 0 to
    // kMusicClassCount - 1 without gaps. A class added inside that range gets its clip and its
    // adder here with no further change.
    for (int i = 0; i < motoway::kMusicClassCount; ++i) {
        const auto id = static_cast<motoway::musicclass>(i);
        auto clip = std::make_shared<const engine::AudioClip>(
            std::string(motoway::MusicClassName(id)), 1, 1000, std::vector<std::int16_t>(200000));
        // The samples are all zero, so the clip is silent, yet its source can still report that it
        // is playing.
        manager.music_key.push_back({id, clip, 1.f, {}});
        auto& adder = Child(audio, std::string(motoway::MusicClassName(id)))
                          .AddComponent<motoway::music_add>();
        adder.music_class = id;
    }
}

void BuildRide(engine::Engine& e) {
    BuildSounds(e);

    engine::GameObject& road = e.CreateGameObject("road");
    auto& surface = road.AddComponent<engine::BoxCollider>();
    surface.setSize({40.f, 1.f, 4000.f});
    // The box is 1 high and centred at -0.5, which puts the road's surface at y = 0. Along z it
    // runs from 1900 - 2000 = -100 to 3900, leaving road behind the start as well.
    surface.setCenter({0.f, -0.5f, 1900.f});

    engine::GameObject& bike = e.CreateGameObject("bike");
    bike.setTag("Player");
    bike.setLayer(RideFixture::kBikeLayer);
    auto& rb = bike.AddComponent<engine::Rigidbody>();
    rb.setMass(100.f);
    rb.setUseGravity(false);
    // Frozen rotation keeps a collision from tipping the body, so its forward direction stays
    // under the control of the game code and the tests.
    rb.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // Clear of the ground probe, which starts 0.5 above the bike and must reach the road.
    bike.AddComponent<engine::SphereCollider>().setCenter({0.f, 1.2f, 0.f});
    bike.AddComponent<engine::Animator>().setController(
        Controller({{"rise", engine::AnimatorParameterType::Float},
                    {"turn", engine::AnimatorParameterType::Float},
                    {"start", engine::AnimatorParameterType::Bool},
                    {"stop", engine::AnimatorParameterType::Bool}},
                   false));
    engine::GameObject& mainbody = Child(bike, "mainbody");
    auto& drive = bike.AddComponent<motoway::forworld_drive>();
    auto& steering = bike.AddComponent<motoway::player_controller>();
    drive.CarController = steering;
    drive.mainbody = mainbody.transform();
    // Each pair holds the address of a wheel field on the drive and the wheel's place along the
    // bike, so the loop's last line fills in wheelcol1 and then wheelcol2.
    for (auto [wheel, z] :
         {std::pair{&drive.wheelcol1, 0.7f}, std::pair{&drive.wheelcol2, -0.7f}}) {
        // High on the body: the wheels hold torque and grip for the tests but never reach the
        // road, so nothing but the test moves the bike.
        auto& collider = Child(bike, "wheel", {0.f, 2.f, z}).AddComponent<engine::WheelCollider>();
        // The lowest point a wheel can reach is 2 - 0.1 - 0.3 = 1.6 above the bike's origin.
        collider.setRadius(0.3f);
        collider.setSuspensionDistance(0.1f);
        *wheel = collider;
    }
    engine::GameObject& effects = Child(bike, "effects");
    // Despite its name, audiolist takes particle systems here, not sounds.
    auto& fx = drive.audiolist;
    fx.fira = Effect(effects, "fira");
    fx.tail = Effect(effects, "tail");
    fx.spark = Effect(effects, "spark");
    fx.tail2 = Effect(effects, "tail2");
    fx.tailfira = Effect(effects, "tailfira");
    fx.accelerate_fira = Effect(effects, "accelerate_fira");
    fx.touchWall = Effect(effects, "touchWall");
    fx.chongci = Effect(effects, "chongci");
    auto& boost = bike.AddComponent<motoway::jiasu_controller>();
    boost.par1 = Effect(effects, "boost 1");
    boost.par2 = Effect(effects, "boost 2");
    drive.jiasupar = boost;
    // Made at the top level and not under the bike, so it does not inherit the bike's movement.
    drive.shadow = e.CreateGameObject("shadow");

    // The rider hangs from mainbody, not from the bike directly, so any lean or lift given to
    // mainbody carries the rider along.
    engine::GameObject& person = Child(mainbody, "rider", {0.f, 0.8f, -0.2f});
    person.setLayer(RideFixture::kRiderLayer);
    person.AddComponent<engine::Animator>().setController(
        Controller({{"speed", engine::AnimatorParameterType::Float},
                    {"right", engine::AnimatorParameterType::Float},
                    {"grounded", engine::AnimatorParameterType::Bool},
                    {"go", engine::AnimatorParameterType::Bool}},
                   true));
    // A small ragdoll: hips, chest and head on ball-and-socket joints.
    engine::GameObject& hips = Child(Child(person, "armature"), "hips", {0.f, 0.1f, 0.f});
    // Chest and head each sit 0.35 above the part below them, a spacing the joint anchors rely on.
    engine::GameObject& chest = Child(hips, "chest", {0.f, 0.35f, 0.f});
    engine::GameObject& head = Child(chest, "head", {0.f, 0.35f, 0.f});
    // The body handled just before this one. It is null for the hips, which therefore get no
    // joint; the chest then joins the hips and the head joins the chest.
    engine::Rigidbody* below = nullptr;
    for (engine::GameObject* part : {&hips, &chest, &head}) {
        part->setLayer(RideFixture::kRiderLayer);
        auto& partBody = part->AddComponent<engine::Rigidbody>();
        partBody.setMass(8.f);
        part->AddComponent<engine::SphereCollider>().setRadius(0.15f);
        if (below) {
            auto& joint = part->AddComponent<engine::SwingTwistJoint>();
            joint.setConnectedBody(below);
            // Half of the 0.35 spacing, so the joint sits midway between the two bodies. Change
            // one and the other has to follow.
            joint.setAnchor({0.f, -0.175f, 0.f});
            // Twist is measured about the spine's upward line, with 20 degrees of it allowed
            // against 30 of swing.
            joint.setAxis({0.f, 1.f, 0.f});
            joint.setSwingLimits(30.f, 30.f);
            joint.setTwistLimit(20.f);
        }
        below = &partBody;
    }
    auto& animation = person.AddComponent<motoway::BikeAnimation>();
    animation.myBike = bike.transform();
    animation.player = person.transform();
    animation.ikActive = true;
    steering.bikeanimation = animation;

    // The loaded resource is dereferenced unchecked, so "Race/finish line" must be registered
    // before this scene is built. SetUp does that. The copy starts inactive.
    engine::GameObject& finish = e.Instantiate(*e.resources().Load("Race/finish line"));
    finish.SetActive(false);
    auto& controller = e.CreateGameObject("Race").AddComponent<motoway::game>();
    controller.player = bike.transform();
    controller.End = finish.transform();
}

} // namespace

void RideFixture::SetUp() {
    StartGame();
    engine().AddSystem<engine::PhysicsWorld>();
    engine().AddSystem<engine::AnimatorSystem>(engine());
    engine::InstallAudio(engine());
    // Car() tags its object "enemy", so the tags are added before any scene object or test needs
    // them.
    for (const char* tag : {"enemy", "wall", "jump", "scene1", "scene2"})
        engine().tagsAndLayers().AddTag(tag);
    engine().resources().Register(kBikeModels[0], &BuildModel);
    // A trigger reports the bike's passing without stopping it.
    engine().resources().Register("Race/finish line", [](engine::GameObject& line) {
        line.AddComponent<engine::BoxCollider>().setIsTrigger(true);
    });
    engine().sceneManager().Register("ride", &BuildRide);
    BuildRoot({"ride"});

    // The object is switched off before the caller adds the screen component, so each screen
    // begins closed. Its parent is the interface root, which therefore has to exist by now.
    auto screen = [this](const std::string& name) -> engine::GameObject& {
        engine::GameObject& obj =
            engine().CreateGameObject<engine::RectTransform>(name, &core->transform());
        obj.SetActive(false);
        return obj;
    };
    firstTimeout = &screen("timeout first").AddComponent<motoway::UI_timeout>();
    firstTimeout->farst = true;
    regularTimeout = &screen("timeout").AddComponent<motoway::UI_timeout>();
    win = &screen("win").AddComponent<motoway::UI_win>();
    core->timeout_nodieed = firstTimeout;
    core->timeout = regularTimeout;
    core->win = win;

    Ride(); // the model's and the sounds' starts
    race = motoway::game::Single();
    ASSERT_NE(race, nullptr);
    // BuildRide sets only the race's player and End. These references are filled in by the game
    // code, so reading them before the frame above would give null.
    drive = race->player_forworld.get();
    steering = race->player_controller.get();
    rider = race->player_bikeanimation.get();
    // Stops SetUp here with a clear failure instead of dereferencing null in the lines that
    // follow.
    ASSERT_TRUE(drive && steering && rider);
    sounds = motoway::music::Single();
    body = drive->rb.get();
    bikeAnimator = drive->anm.get();
    riderAnimator = rider->animator.get();
    // First child of the rider is the armature, and its first child is the hips. Adding another
    // child ahead of either in BuildRide would break this lookup.
    hips = rider->transform().GetChild(0)->GetChild(0);
    hipsBody = hips->gameObject().GetComponent<engine::Rigidbody>();
}

void RideFixture::HoldKey(engine::Key key) {
    engine::InputEvent press;
    press.kind = engine::InputEvent::Kind::KeyDown;
    press.key = key;
    engine().input().Push(press);
}

// The velocity is written again before every frame, so drag, drive force or steering can alter it
// for one frame at most. On this scale 80 becomes 80 / 2.7, about 29.6 along z, with x and y
// forced to 0.
void RideFixture::RideAt(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
        body->setVelocity({0.f, 0.f, speed / 2.7f});
        Ride();
    }
}

// Goes straight to the running state without waiting for the countdown.
void RideFixture::StartRace() {
    race->gamestart();
    core->gamestart();
    race->start();
}

// A kinematic body is not pushed by the bike, so the car stays where it was put. With a height of
// 2 and its centre at y = 1 it rests exactly on the road, and it reaches 2 ahead of and behind
// `z`.
engine::GameObject& RideFixture::Car(float z, float x) {
    engine::GameObject& car = engine().CreateGameObject("car");
    car.setTag("enemy");
    car.transform().setPosition({x, 1.f, z});
    auto& rb = car.AddComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    car.AddComponent<engine::BoxCollider>().setSize({2.f, 2.f, 4.f});
    return car;
}

// Replaces the whole velocity, so sideways or vertical motion left from earlier frames is dropped
// too.
void RideFixture::Place(float z, float vz) {
    drive->transform().setPosition({0.f, 0.1f, z});
    body->setVelocity({0.f, 0.f, vz});
}

// A missing manager or a sound without a source counts as not playing, so a test expecting silence
// also passes in those cases.
bool RideFixture::Playing(motoway::musicclass id) {
    engine::AudioSource* source = sounds ? sounds->getmusic(id) : nullptr;
    return source && source->isPlaying();
}

} // namespace testing_support
