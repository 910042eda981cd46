#pragma once
// What the game's interface components will sit on: one struct of pointers into the hierarchy
// the first scene builds, grouped by screen. Components are attached to these objects after the
// build; nothing here holds behaviour.
#include <array>
#include <vector>

#include "content/interface/interface_builder.h"
#include "content/interface/trophy_rig.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
} // namespace engine

namespace content::interface {

/// The header bar. The header's component finds its labels by child index, so the order of
/// headbg's children and of theirs is part of the layout's contract.
struct HeaderParts {
    engine::GameObject* root = nullptr;           ///< the header's own object
    engine::GameObject* headbg = nullptr;         ///< the header's first child
    engine::Text* money = nullptr;                ///< headbg child 0, its child 0
    engine::Image* coin = nullptr;                ///< headbg child 0, its child 1
    engine::Text* playername = nullptr;           ///< headbg child 1, its child 0
    engine::Image* playerCountry = nullptr;       ///< headbg child 1, its child 1
    engine::Text* ranking = nullptr;              ///< headbg child 2, its child 0
    engine::GameObject* playername_obj = nullptr; ///< press area: opens the profile
    engine::GameObject* ranking_obj = nullptr;    ///< press area: opens the leaderboard
};

/// One footer tab: its button, the selection marker and what it shows.
struct FooterTab {
    engine::GameObject* page_foot = nullptr; ///< the tab button
    engine::RectTransform* use = nullptr;    ///< the selection marker, shown on the current tab
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
};

/// Tab order of the footer: the pages it switches between.
enum class FooterPage { Shop = 0, Achievements = 1, Home = 2, Garage = 3, Settings = 4 };
inline constexpr int kFooterTabs = 5;

struct FooterParts {
    engine::GameObject* root = nullptr;
    std::array<FooterTab, kFooterTabs> tabs;      ///< by FooterPage
    engine::GameObject* achievementRid = nullptr; ///< red dot on the achievements tab, hidden
};

/// The main menu page "index".
struct IndexPageParts {
    engine::GameObject* page = nullptr;
    engine::GameObject* play = nullptr;         ///< direct child "play"
    engine::GameObject* last = nullptr;         ///< direct child "last": previous owned bike
    engine::GameObject* next = nullptr;         ///< direct child "next": next owned bike
    engine::RectTransform* levelList = nullptr; ///< where the level list goes, empty for now
};

/// A page still waiting for its content: the page object, its panel and its title.
struct PlainPageParts {
    engine::GameObject* page = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::Text* title = nullptr;
};

/// The race HUD.
struct HudParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* backbutton = nullptr;
    engine::GameObject* progressback = nullptr; ///< the progress bar's track
    /// The bar: a child of the track, anchorMin (0, 0); anchorMax (f, 1) with zero offsets
    /// covers the fraction f of the track.
    engine::GameObject* progress = nullptr;
    engine::Text* lasttime = nullptr; ///< time left
    engine::Text* win_show = nullptr; ///< distance ridden past the finish
    engine::Image* fule = nullptr;    ///< run-out fuel, a horizontal fill
    engine::RectTransform* speedkey = nullptr;
    engine::Text* endlongs = nullptr;         ///< distance still to go
    engine::GameObject* bufffather = nullptr; ///< boost box, hidden
    engine::Animator* anm = nullptr;          ///< on bufffather; its trigger "setdata" pops it
    engine::Text* buffnum = nullptr;
    engine::Image* buffimg = nullptr;
};

/// The start countdown: exactly its images as children, "go", "1", "2", "3" in child order (the
/// countdown shows the last child first).
struct CountdownParts {
    engine::GameObject* root = nullptr;
    std::array<engine::Image*, 4> images{};
};

/// The flying coin, kept inactive; copies are made beside it.
struct ShowMoneyParts {
    engine::GameObject* root = nullptr;
    engine::Image* coin = nullptr;
};

/// The message pop-up. Its labels are filled by code when a message is chosen.
struct BullerframeParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* backgroundd = nullptr; ///< backdrop; a press on it closes
    engine::GameObject* back = nullptr;        ///< close button
    engine::Text* headtex = nullptr;
    engine::Text* bodytex = nullptr;
    /// bodytex's parent: big enough for the bike model the purchase message shows there.
    engine::RectTransform* modelArea = nullptr;
    engine::GameObject* button = nullptr;
    engine::Text* buttontex = nullptr;
    engine::GameObject* scenelistobj = nullptr;  ///< the store offer, inactive
    engine::GameObject* chick = nullptr;         ///< offer: accept
    engine::GameObject* scenelistBack = nullptr; ///< offer: decline (its "back")
    /// The offer's fixed labels with their text ids.
    std::vector<LocalisedLabel> labels;
};

/// A time-out screen over the race HUD: more time, or give up.
struct TimeoutScreenParts {
    engine::GameObject* root = nullptr;    ///< hidden until the race times out
    engine::GameObject* addtime = nullptr; ///< more time
    engine::GameObject* bike = nullptr;    ///< give up
};

/// The two time-out screens, by the interface root's fields.
struct TimeoutScreensParts {
    TimeoutScreenParts timeout_nodieed; ///< while bike "2" is not owned: a free revive
    TimeoutScreenParts timeout;         ///< afterwards: a revive for a video
};

/// The new-trophy popup on the results screen, hidden until a trophy is won.
struct TrophyPopupParts {
    engine::GameObject* root = nullptr;
    engine::RawImage* jiangbei_img = nullptr; ///< shows the won trophy's render texture
    engine::ParticleSystem* par = nullptr;    ///< the celebration, on the road's layer
};

/// The results screen: a world canvas standing at the bike's stopping point, seen through the
/// race's chase camera.
struct ResultsParts {
    /// Plain object above the canvas that keeps it at the bike while the screen is hidden.
    engine::GameObject* stage = nullptr;
    engine::GameObject* root = nullptr; ///< "win": the canvas; hidden until the bike stops
    engine::Canvas* canvas = nullptr;
    engine::GameObject* starobj = nullptr;      ///< exactly the stars as children
    std::array<engine::GameObject*, 3> stars{}; ///< each with its entrance animator
    engine::Text* money = nullptr;
    engine::Text* showdistance = nullptr;
    engine::GameObject* double_ = nullptr;
    engine::GameObject* get = nullptr;
    TrophyPopupParts jiangbei;
};

/// The refresh-trophy dialog of the achievements page, hidden.
struct RefreshDialogParts {
    engine::GameObject* root = nullptr; ///< carries the dialog's animator `clip`
    engine::GameObject* panel = nullptr;
    engine::GameObject* yes = nullptr; ///< watch the video
    engine::GameObject* no = nullptr;  ///< close
    engine::Animator* clip = nullptr;  ///< trigger "out" closes; the close calls `end`
};

/// The tips toast: a small dark box with one line of text, hidden until a tip comes.
struct TipsParts {
    engine::GameObject* root = nullptr;
    engine::Text* text = nullptr;
};

struct InterfaceRootParts {
    /// The root object above the interface, the one to keep across scene loads.
    engine::GameObject* keeper = nullptr;
    engine::Camera* camera = nullptr; ///< draws layer kUiLayer only, after the main camera
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* thistrans = nullptr; ///< the interface root's own rect
    engine::GameObject* menu = nullptr;         ///< the root's child 0: every menu page

    HeaderParts head;
    FooterParts foot;
    engine::GameObject* background = nullptr; ///< backdrop of every page but the main menu
    PlainPageParts shop, achievement, car, set;
    IndexPageParts index;

    HudParts run;
    CountdownParts readyTimer;
    TimeoutScreensParts timeouts;
    ResultsParts win;
    RefreshDialogParts jump;
    /// Not under the interface: a root of its own far from the road, kept across loads too.
    TrophyRigParts trophies;
    ShowMoneyParts showmoney;
    BullerframeParts bullerframe;
    TipsParts tips; ///< the root's last child, over everything else of the interface

    /// Every fixed label of the hierarchy with its text id.
    std::vector<LocalisedLabel> labels;
};

} // namespace content::interface
