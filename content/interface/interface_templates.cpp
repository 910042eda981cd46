/*
 * Creates the objects of two interface templates, a coin image and a message pop-up with a store
 * offer inside, and registers a callback for each that builds it and attaches its component. The
 * build functions return pointers into the instance they have just filled. Those pointers do not
 * lead into a later copy, so the pop-up also has a lookup that walks the same path constants from
 * a copy's root and fills the same struct. A part that is renamed or moved to another parent
 * therefore needs its constant changed with it.
 */
#include "content/interface/interface_templates.h"

#include <string>

#include "content/interface/interface_wiring.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;
using engine::TextAnchor;

// The pop-up's parts by path below its root, shared by the builder and the lookup.
constexpr const char* kBackdrop = "backgroundd";
// Below resolves these one name at a time, so each parent in a path has to be the object's real
// parent in BuildBullerframe. The full path matters because names repeat: frame/back is the close
// button, while frame/scenelistobj/back declines the offer.
constexpr const char* kFrame = "frame";
constexpr const char* kHead = "frame/headtex";
constexpr const char* kBodyArea = "frame/body";
constexpr const char* kBody = "frame/body/bodytex";
constexpr const char* kButton = "frame/button";
constexpr const char* kButtonLabel = "frame/button/label";
constexpr const char* kClose = "frame/back";
constexpr const char* kOffer = "frame/scenelistobj";
constexpr const char* kAccept = "frame/scenelistobj/chick";
constexpr const char* kDecline = "frame/scenelistobj/back";

struct OfferLabel {
    const char* path;
    std::string_view textId;
};
// BuildBullerframe pairs these entries by index with its places, parents and sizes, and recolours
// the last one as the decline label. A new or moved entry has to be matched in all of those
// arrays, and decline has to stay last.
constexpr OfferLabel kOfferLabels[] = {
    {"frame/scenelistobj/tex", ids::kSceneListOffer},
    {"frame/scenelistobj/chick/label", ids::kSceneListAccept},
    {"frame/scenelistobj/back/label", ids::kSceneListDecline},
};

/// The last segment of a path: the object's own name.
std::string NameOf(const char* path) {
    std::string_view p(path);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "frame" comes back whole;
    // "frame/back" has its slash at 5 and gives "back".
    return std::string(p.substr(p.rfind('/') + 1));
}

// Goes down one level per path segment, so "frame/body/bodytex" takes three rounds. Returns null
// as soon as a segment has no match, and the root itself for an empty path. Among children with
// the same name the first one wins.
engine::Transform* Below(engine::Transform& root, std::string_view path) {
    engine::Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::Transform* found = nullptr;
        for (engine::Transform* child : at->children())
            if (child->gameObject().name() == name) {
                found = child;
                break;
            }
        at = found;
        // With no slash left this was the last segment, and the emptied path ends the loop.
        // Without the npos case, npos + 1 would wrap to 0 and the same name would be looked for
        // again one level down.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

template <class T> T* Find(engine::GameObject& root, const char* path) {
    engine::Transform* t = Below(root.transform(), path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* FindObject(engine::GameObject& root, const char* path) {
    engine::Transform* t = Below(root.transform(), path);
    return t ? &t->gameObject() : nullptr;
}

/// A button with a centred label of `fontSize`; `text` is shown as it is.
engine::Button& LabelledButton(InterfaceBuilder& ui, engine::Transform& parent, std::string name,
                               const Place& place, const char* sprite, engine::Text*& label,
                               std::string text, int fontSize) {
    engine::Button& button = ui.Button(std::move(name), parent, place, sprite);
    // Both buttons made here get a label of the same name, but kButtonLabel reaches just the one
    // under frame/button.
    label = &ui.Label(NameOf(kButtonLabel), button.transform(), Place::Fill(16.f, 14.f, 16.f, 8.f),
                      std::move(text), fontSize);
    return button;
}

} // namespace

ShowMoneyParts BuildShowMoney(InterfaceBuilder& ui, engine::GameObject& root) {
    PlaceOnInterface(root, Place::At({0.5f, 0.5f}, {0.f, 0.f}, {72.f, 72.f}));
    ShowMoneyParts s;
    s.root = &root;
    // The image sits on the root itself, so a copy's coin is found with GetComponent on its root
    // and needs no path.
    s.coin = &root.AddComponent<engine::Image>();
    s.coin->setSprite(ui.engine().resources().Load<engine::Sprite>("ui/coin"));
    // The coin is drawn over other controls and must not take the presses meant for them.
    s.coin->raycastTarget = false;
    return s;
}

BullerframeParts BuildBullerframe(InterfaceBuilder& ui, engine::GameObject& root) {
    engine::RectTransform& rt = PlaceOnInterface(root, Place::Fill());
    BullerframeParts b;
    b.root = &root;
    b.backgroundd = &ui.Picture(kBackdrop, rt, Place::Fill(), "", engine::ImageType::Simple,
                                engine::Color(0.02f, 0.04f, 0.08f, 0.7f))
                         .gameObject();

    engine::Image& frame =
        ui.Picture(kFrame, rt, Place::At({0.5f, 0.5f}, {0.f, 0.f}, {1040.f, 760.f}), "ui/popup",
                   engine::ImageType::Sliced);
    engine::Transform& f = frame.transform();
    b.headtex = &ui.Label(NameOf(kHead), f,
                          {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -52.f}, {-200.f, 96.f}}, "",
                          64, TextAnchor::MiddleCenter, ink::kGold);

    // The body text's parent also holds the bike of a purchase, placed at 600 of its units a
    // metre standing on a point 100 units above its centre. Our bikes are modelled at life size
    // (about 2 m long), so the holder is drawn at kModelHolderScale to keep the bike inside the
    // frame, between the title and the body text; the text inside is sized up to match.
    constexpr float kModelHolderScale = 0.32f;
    constexpr float kBodyHeight = 70.f; // on screen, at the holder's foot
    // Sizes are divided by the scale so that they come out as 880 by 106 on the frame: 880 / 0.32
    // = 2750 and 106 / 0.32 = 331.25 in the holder's own units. At 600 units a metre a 2 m bike
    // takes 1200 of those units, which is 384 on the frame; unscaled it would be longer than the
    // frame's width of 1040.
    engine::RectTransform& area =
        ui.Rect(NameOf(kBodyArea), f,
                Place::At({0.5f, 0.5f}, {0.f, -82.f},
                          {880.f / kModelHolderScale, 106.f / kModelHolderScale}));
    area.setLocalScale(engine::Vector3::one() * kModelHolderScale);
    b.modelArea = &area;
    // The same division applies to the text: 70 / 0.32 = 218.75 units tall, and a font size of 44
    // / 0.32 = 137.5, where adding 0.5 before the cast rounds to 138 instead of cutting to 137.
    b.bodytex = &ui.Label(
        NameOf(kBody), area,
        {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, kBodyHeight / kModelHolderScale}},
        "", static_cast<int>(44.f / kModelHolderScale + 0.5f));
    b.bodytex->setWrap(true);

    engine::Text* buttonLabel = nullptr;
    b.button = &LabelledButton(ui, f, NameOf(kButton),
                               Place::At({0.5f, 0.f}, {0.f, 110.f}, {420.f, 130.f}),
                               "ui/button_primary", buttonLabel, "", 60)
                    .gameObject();
    b.buttontex = buttonLabel;

    // The X is plain text with no text id, so this pointer is dropped after the call, unlike the
    // main button's label, which goes into the parts for AttachBullerframe.
    engine::Text* closeLabel = nullptr;
    b.back = &LabelledButton(ui, f, NameOf(kClose),
                             Place::At({1.f, 1.f}, {-24.f, -24.f}, {104.f, 104.f}),
                             "ui/button_secondary", closeLabel, "X", 56)
                  .gameObject();

    // The store offer covers the whole frame when it is shown: the message's own parts stay
    // empty beneath it.
    engine::Image& offer =
        ui.Picture(NameOf(kOffer), f, Place::Fill(), "ui/popup", engine::ImageType::Sliced);
    b.scenelistobj = &offer.gameObject();
    b.chick =
        &ui.Button(NameOf(kAccept), offer.transform(),
                   Place::At({0.5f, 0.f}, {-220.f, 110.f}, {380.f, 130.f}), "ui/button_primary")
             .gameObject();
    b.scenelistBack =
        &ui.Button(NameOf(kDecline), offer.transform(),
                   Place::At({0.5f, 0.f}, {220.f, 110.f}, {380.f, 130.f}), "ui/button")
             .gameObject();
    const Place labelPlaces[] = {Place::Fill(60.f, 220.f, 60.f, 60.f),
                                 Place::Fill(16.f, 14.f, 16.f, 8.f),
                                 Place::Fill(16.f, 14.f, 16.f, 8.f)};
    // Filled after both buttons exist, since it takes their transforms. Index 0 is the offer's
    // message, 1 accept and 2 decline, as in kOfferLabels.
    engine::Transform* labelParents[] = {&offer.transform(), &b.chick->transform(),
                                         &b.scenelistBack->transform()};
    const int labelSizes[] = {48, 52, 52};
    for (std::size_t i = 0; i < std::size(kOfferLabels); ++i) {
        engine::Text& label = ui.FixedLabel(NameOf(kOfferLabels[i].path), *labelParents[i],
                                            labelPlaces[i], kOfferLabels[i].textId, labelSizes[i]);
        label.setWrap(true);
        // During registration the builder is a local of the callback, and its own label list ends
        // with it. This list is the one that travels with the parts to AttachBullerframe.
        b.labels.push_back({&label, std::string(kOfferLabels[i].textId)});
    }
    // Dark letters on the white decline button.
    b.labels.back().label->setColor(ink::kDark);
    offer.gameObject().SetActive(false);
    return b;
}

// Mirrors BuildBullerframe for an instance whose build-time pointers are not at hand, such as the
// inactive copy BuildInterfaceRoot makes. A pointer field set there needs a line here too. A path
// that does not resolve leaves its field null, and a missing offer label is left out, so the list
// may hold fewer than three entries.
BullerframeParts FindBullerframeParts(engine::GameObject& root) {
    BullerframeParts b;
    b.root = &root;
    b.backgroundd = FindObject(root, kBackdrop);
    b.back = FindObject(root, kClose);
    b.headtex = Find<engine::Text>(root, kHead);
    b.bodytex = Find<engine::Text>(root, kBody);
    b.modelArea = Find<engine::RectTransform>(root, kBodyArea);
    b.button = FindObject(root, kButton);
    b.buttontex = Find<engine::Text>(root, kButtonLabel);
    b.scenelistobj = FindObject(root, kOffer);
    b.chick = FindObject(root, kAccept);
    b.scenelistBack = FindObject(root, kDecline);
    for (const OfferLabel& l : kOfferLabels)
        if (auto* label = Find<engine::Text>(root, l.path))
            b.labels.push_back({label, std::string(l.textId)});
    return b;
}

// Has to run before BuildInterfaceRoot, which loads both paths and dereferences the results. The
// callbacks hold the engine by reference, so it must outlive the registrations.
void RegisterInterfaceTemplates(engine::Engine& engine) {
    engine::Resources& res = engine.resources();
    res.Register<engine::RectTransform>(std::string(kShowMoneyTemplate),
                                        [&engine](engine::GameObject& root) {
                                            InterfaceBuilder ui(engine);
                                            // Attached within the callback so that the instance
                                            // the root keeps already carries showMoney, which
                                            // AttachInterfaceComponents fetches with GetComponent.
                                            AttachShowMoney(BuildShowMoney(ui, root));
                                        });
    res.Register<engine::RectTransform>(std::string(kBullerframeTemplate),
                                        [&engine](engine::GameObject& root) {
                                            InterfaceBuilder ui(engine);
                                            AttachBullerframe(BuildBullerframe(ui, root));
                                        });
}

} // namespace content::interface
