/*
 * Builds the menu's fixed frame and its pages: a header strip, a footer of tabs, the home page and
 * a plain titled page for the others. Each function creates its objects under the given parent
 * through the InterfaceBuilder and returns a struct of pointers to the pieces that change later.
 * PageArea leaves room for the header and footer heights, so the pages and the two bars have to
 * use the same constants. The start state agrees across functions: the Home tab is marked, the
 * index page stays active and plain pages begin hidden.
 */
#include "content/interface/interface_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;
using engine::TextAnchor;
using engine::Vector2;

const engine::Color kBarShade = engine::Color::Hex(0x0B1220, 0.82f);

/// A pill-shaped group of the header: the press area, and the parent of what it shows.
engine::Image& HeaderPill(InterfaceBuilder& ui, engine::Transform& headbg, const char* name,
                          const Place& place) {
    // Unlike the pictures inside it, the pill keeps its raycastTarget as it comes, which is what
    // makes it the press area.
    return ui.Picture(name, headbg, place, "ui/panel", engine::ImageType::Sliced);
}

// The order of the rows in kTabs sets the place on screen from left to right, while page decides
// where the finished tab is stored.
struct TabLook {
    FooterPage page;
    const char* name;
    const char* icon;
    std::string_view textId;
};

// Home races, so it shows the chequered flag; the garage shows the garage.
constexpr TabLook kTabs[kFooterTabs] = {
    {FooterPage::Shop, "tab_shop", "ui/icon/shop", ids::kTabShop},
    {FooterPage::Achievements, "tab_achievement", "ui/icon/ranking", ids::kTabAchievements},
    {FooterPage::Home, "tab_index", "ui/icon/levels", ids::kTabHome},
    {FooterPage::Garage, "tab_car", "ui/icon/home", ids::kTabGarage},
    {FooterPage::Settings, "tab_set", "ui/icon/settings", ids::kTabSettings},
};

/// An arrow button beside the bike: a blue face with a white chevron.
engine::GameObject& ArrowButton(InterfaceBuilder& ui, engine::Transform& page, const char* name,
                                float x, bool pointsLeft) {
    engine::Button& button = ui.Button(
        name, page, Place::At({0.5f, 0.5f}, {x, -40.f}, {136.f, 136.f}), "ui/button_secondary");
    engine::Image& arrow = ui.Picture(
        "arrow", button.transform(), Place::At({0.5f, 0.5f}, {0.f, 4.f}, {76.f, 76.f}), "ui/arrow");
    arrow.raycastTarget = false;
    // The picture points right. A negative x scale mirrors it, and since its pivot is in the
    // middle it stays in place.
    if (pointsLeft) arrow.transform().setLocalScale({-1.f, 1.f, 1.f});
    return button.gameObject();
}

/// Pages fill the menu between the header and the footer.
Place PageArea() {
    return Place::Fill(0.f, kFooterHeight, 0.f, kHeaderHeight);
}

} // namespace

HeaderParts BuildHeader(InterfaceBuilder& ui, engine::Transform& parent) {
    HeaderParts h;
    engine::RectTransform& root = ui.Rect(
        "UI_head", parent, {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, kHeaderHeight}});
    h.root = &root.gameObject();
    // The strip is only a backdrop, so presses go through it. The pills become its children in the
    // order they are made, which gives them the child numbers noted below; another child made
    // between them would shift those.
    engine::Image& headbg =
        ui.Picture("headbg", root, Place::Fill(), "", engine::ImageType::Simple, kBarShade);
    headbg.raycastTarget = false;
    h.headbg = &headbg.gameObject();
    engine::Transform& bg = headbg.transform();

    // Child 0, money, at the top right where the flying coins land (85% across, 96% up).
    engine::Image& money = HeaderPill(
        ui, bg, "money", {{1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {-40.f, 0.f}, {360.f, 88.f}});
    h.money = &ui.Label("money", money.transform(),
                        {{1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {-28.f, 2.f}, {250.f, 72.f}}, "0",
                        52, TextAnchor::MiddleRight, ink::kGold);
    h.coin = &ui.Picture("coin", money.transform(),
                         Place::At({0.f, 0.5f}, {16.f, 0.f}, {68.f, 68.f}), "ui/coin");
    h.coin->raycastTarget = false;

    // Child 1, the player: name, then the flag before it.
    engine::Image& player = HeaderPill(
        ui, bg, "player", {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {40.f, 0.f}, {460.f, 88.f}});
    h.playername_obj = &player.gameObject();
    // Starts at 122, clear of the flag that ends at 26 + 78 = 104. The width is the pill's less
    // 146, so 460 - 146 = 314, which leaves 24 free on the right.
    h.playername = &ui.Label("name", player.transform(),
                             {{0.f, 0.5f}, {1.f, 0.5f}, {0.f, 0.5f}, {122.f, 2.f}, {-146.f, 72.f}},
                             "Rider", 44, TextAnchor::MiddleLeft);
    h.playerCountry = &ui.Picture("flag", player.transform(),
                                  Place::At({0.f, 0.5f}, {26.f, 0.f}, {78.f, 52.f}), "ui/flag/33");
    h.playerCountry->raycastTarget = false;

    // Child 2, the rank on the leaderboard.
    engine::Image& rank = HeaderPill(
        ui, bg, "rank", {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {524.f, 0.f}, {320.f, 88.f}});
    h.ranking_obj = &rank.gameObject();
    // From 100, past the icon's right edge at 84, and 320 - 120 = 200 wide, which leaves 20 on the
    // right.
    h.ranking = &ui.Label("ranking", rank.transform(),
                          {{0.f, 0.5f}, {1.f, 0.5f}, {0.f, 0.5f}, {100.f, 2.f}, {-120.f, 72.f}},
                          "-", 44, TextAnchor::MiddleLeft);
    ui.Picture("icon", rank.transform(), Place::At({0.f, 0.5f}, {24.f, 2.f}, {60.f, 60.f}),
               "ui/icon/ranking", engine::ImageType::Simple, ink::kGold)
        .raycastTarget = false;
    return h;
}

FooterParts BuildFooter(InterfaceBuilder& ui, engine::Transform& parent) {
    FooterParts f;
    engine::Image& bar = ui.Picture(
        "UI_foot", parent, {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, kFooterHeight}},
        "ui/tab_bar", engine::ImageType::Sliced);
    f.root = &bar.gameObject();
    for (int i = 0; i < kFooterTabs; ++i) {
        const TabLook& look = kTabs[i];
        // The cast comes before the division, which would otherwise be whole-number and give 0.
        // With five tabs, i = 1 spans 0.2 to 0.4 of the bar, and each tab ends where the next
        // begins.
        const float from = static_cast<float>(i) / kFooterTabs;
        const float to = static_cast<float>(i + 1) / kFooterTabs;
        // The whole tab takes the press; its own picture is clear.
        engine::Button& tab =
            ui.Button(look.name, bar.transform(), Place::Span({from, 0.f}, {to, 1.f}), "");
        tab.gameObject().GetComponent<engine::Image>()->setColor(engine::Color(1.f, 1.f, 1.f, 0.f));
        // Stored by page and not by i, so the rows of kTabs can change order without breaking
        // lookups by FooterPage.
        FooterTab& t = f.tabs[static_cast<int>(look.page)];
        t.page_foot = &tab.gameObject();
        engine::Image& marker =
            ui.Picture("use", tab.transform(), Place::Fill(10.f, 0.f, 10.f, 4.f), "ui/tab_selected",
                       engine::ImageType::Sliced);
        marker.raycastTarget = false;
        t.use = &marker.rectTransform();
        // Every tab gets a marker, but only Home's is shown at first; its label is whitened below
        // to match.
        marker.gameObject().SetActive(look.page == FooterPage::Home);
        t.icon = &ui.Picture("icon", tab.transform(),
                             Place::At({0.5f, 0.5f}, {0.f, 18.f}, {76.f, 76.f}), look.icon);
        t.icon->raycastTarget = false;
        t.label = &ui.FixedLabel("label", tab.transform(),
                                 Place::At({0.5f, 0.f}, {0.f, 26.f}, {300.f, 40.f}), look.textId,
                                 30, TextAnchor::MiddleCenter, ink::kMuted);
        if (look.page == FooterPage::Home) t.label->setColor(ink::kWhite);
    }
    // The red dot sits on the corner of the achievements icon.
    FooterTab& trophies = f.tabs[static_cast<int>(FooterPage::Achievements)];
    // Measured from the tab's centre: the icon is centred 18 up and 76 wide, so its upper right
    // corner is at 38, 18 + 38 = 56, and the dot at 40, 52 covers it.
    engine::Image& dot = ui.Picture("achievementRid", trophies.page_foot->transform(),
                                    Place::At({0.5f, 0.5f}, {40.f, 52.f}, {32.f, 32.f}), "ui/dot");
    dot.raycastTarget = false;
    dot.gameObject().SetActive(false);
    f.achievementRid = &dot.gameObject();
    return f;
}

// The page stays active, unlike those from BuildPlainPage, because the menu opens on it.
IndexPageParts BuildIndexPage(InterfaceBuilder& ui, engine::Transform& parent) {
    IndexPageParts p;
    engine::RectTransform& page = ui.Rect("index", parent, PageArea());
    p.page = &page.gameObject();

    engine::Button& play =
        ui.Button("play", page, {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-72.f, 48.f}, {500.f, 176.f}},
                  "ui/button_primary");
    p.play = &play.gameObject();
    ui.FixedLabel("label", play.transform(), Place::Fill(20.f, 16.f, 20.f, 10.f), ids::kPlay, 88);

    // The bike stands in the middle of the road behind the menu; the arrows flank it.
    p.last = &ArrowButton(ui, page, "last", -440.f, true);
    p.next = &ArrowButton(ui, page, "next", 440.f, false);

    // An empty rect for the level entries, which are not made here: 24 below the page's top, 170
    // high and 80 short of each side.
    p.levelList = &ui.Rect("level", page,
                           {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -24.f}, {-160.f, 170.f}});
    return p;
}

// The panel is returned along with the title so that a page's own content can be added under it.
// The title takes the strip from 36 to 36 + 96 = 132 below the panel's top, so content should
// start lower.
PlainPageParts BuildPlainPage(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                              std::string_view titleId) {
    PlainPageParts p;
    engine::RectTransform& page = ui.Rect(name, parent, PageArea());
    p.page = &page.gameObject();
    engine::Image& panel = ui.Picture("panel", page, Place::Fill(120.f, 40.f, 120.f, 40.f),
                                      "ui/panel", engine::ImageType::Sliced);
    p.panel = &panel.rectTransform();
    p.title = &ui.FixedLabel("title", panel.transform(),
                             {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -36.f}, {-80.f, 96.f}},
                             titleId, 64, TextAnchor::MiddleCenter, ink::kGold);
    // Only the page root is switched off, so activating it brings back the panel and title
    // together.
    page.gameObject().SetActive(false);
    return p;
}

} // namespace content::interface
