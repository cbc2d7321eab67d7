/*
 * Assembles six popups from a small set of shared parts. A builder calls Frame for the backdrop
 * and the titled panel, places picture, texts and buttons on the panel in coordinates relative to
 * its centre, and collects in a refs struct the widgets its view works with. The view component
 * goes onto the root last, because it takes the finished refs when it is added. Fixed texts are
 * captions made from a key, whereas the labels start empty and are handed to the view. Later
 * siblings are drawn over earlier ones, so the order of creation matters.
 */
#include "scenes/PopupScenes.h"

#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "main/CrazyView.h"
#include "main/DoubleProfitView.h"
#include "main/FlyRedView.h"
#include "main/LevelUpRewardView.h"
#include "main/OfflineIncomeView.h"
#include "main/RewardView.h"
#include "scenes/ScreenKit.h"
#include "ui/UISpin.h"

using screenkit::Caption;

namespace {

const eng::Color kBrown = eng::Color::FromBytes(0x5a, 0x3a, 0x1e);
const eng::Color kGoldText = eng::Color::FromBytes(0xd0, 0x7a, 0x00);
const eng::Color kRedText = eng::Color::FromBytes(0xc8, 0x30, 0x1c);

// The panel's inner width for texts.
constexpr float kTextWidth = 520;

// Creates a bare node at depth 0. The default zero size suits a pure holder, such as the one
// around the icon in BuildRewardView.
eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size = {0, 0}) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {pos.x, pos.y, 0};
  n->size = size;
  return n;
}

eng::Image* Sprite(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                   eng::Vec2 size) {
  auto* img = Child(parent, name, pos, size)->AddComponent<eng::Image>(sprite, "ui");
  // Decoration must not catch the pointer: the coin in GoldChoice lies on top of a button and
  // would otherwise take taps meant for it.
  img->raycastTarget = false;
  return img;
}

eng::Text* Label(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, int fontSize,
                 eng::Color color = kBrown) {
  auto* t = Child(parent, name, pos, size)->AddComponent<eng::Text>("", fontSize);
  t->color = color;
  return t;
}

eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                        eng::Vec2 size) {
  eng::Node* n = Child(parent, name, pos, size);
  // Unlike in Sprite, raycastTarget is left alone here, since this image is the surface a tap has
  // to hit.
  n->AddComponent<eng::Image>(sprite, "ui");
  return n->AddComponent<eng::Button>();
}

// A choice paid by a video: the green button with the video mark at its left, caption beside it.
eng::Button* VideoButton(eng::Node* parent, const std::string& name, const std::string& captionKey, eng::Vec2 pos,
                         eng::Vec2 size = {340, 104}) {
  eng::Button* b = ButtonWith(parent, name, "ui_btn_ad", pos, size);
  // The caption is moved right and narrowed to keep clear of the video mark. At the default width
  // of 340 it is 240 wide and runs from x = -92 to 148, which leaves 78 units free at the left and
  // 22 at the right.
  Caption(&b->node(), "Text", captionKey, {28, 4}, {size.x - 100, size.y - 20}, 36, eng::Color::White());
  return b;
}

// A choice without a video: the yellow button with a brown caption.
eng::Button* PlainButton(eng::Node* parent, const std::string& name, const std::string& captionKey, eng::Vec2 pos,
                         eng::Vec2 size = {260, 84}) {
  eng::Button* b = ButtonWith(parent, name, "ui_btn_yellow", pos, size);
  // No mark to avoid here, so the caption stays centred and is only inset: 230 x 68 on the default
  // 260 x 84 button.
  Caption(&b->node(), "Text", captionKey, {0, 3}, {size.x - 30, size.y - 16}, 32, kBrown);
  return b;
}

// A button that pays an amount of gold: caption on the upper line, coin and amount on the lower.
struct AmountButton {
  // The button together with the label for its sum, so that a builder can pass both to the view
  // and keep each amount with the choice it belongs to.
  eng::Button* button;
  eng::Text* amount;
};
// Builds either form of the choice; the video flag selects size, sprite, ink and a shift of 30 to
// the right that clears the video mark. Coin and amount follow the same shift and stay 76 apart: x
// = -32 and 44 with a video, -62 and 14 without.
AmountButton GoldChoice(eng::Node* parent, const std::string& name, const std::string& captionKey, eng::Vec2 pos,
                        bool video) {
  const eng::Vec2 size = video ? eng::Vec2{360, 112} : eng::Vec2{300, 96};
  eng::Button* b = ButtonWith(parent, name, video ? "ui_btn_ad" : "ui_btn_yellow", pos, size);
  const float x = video ? 30.0f : 0.0f;
  const eng::Color ink = video ? eng::Color::White() : kBrown;
  Caption(&b->node(), "Text", captionKey, {x, 20}, {size.x - 100, 36}, 28, ink);
  Sprite(&b->node(), "Coin", "ui_icon_jb", {x - 62, -18}, {38, 38});
  eng::Text* amount = Label(&b->node(), "Amount", {x + 14, -18}, {size.x - 150, 40}, 32, ink);
  return {b, amount};
}

eng::Button* CloseCross(eng::Node* panel, const std::string& name, eng::Vec2 panelSize) {
  // The cross is placed from the panel's size and slightly overhangs its top right corner. On a
  // 600 x 660 panel its centre is (266, 300), so it reaches x = 304 and y = 338, past the edges at
  // 300 and 330.
  return ButtonWith(panel, name, "ui_btn_close", {panelSize.x / 2 - 34, panelSize.y / 2 - 30}, {76, 76});
}

// The popup's root (full screen, dimmed, taking every tap so nothing beneath reacts) and its panel
// with the ribbon title. The panel is the part that pops in.
struct PopupFrame {
  eng::Node* root;
  eng::Node* panel;
};
// Children of the panel move with panelY, which shifts the whole panel against the backdrop. The
// ribbon straddles the panel's top edge: with a height of 660 the edge is at y = 330, and the
// ribbon, centred at 326, covers 274 to 378.
PopupFrame Frame(eng::Node& layer, const std::string& screenName, const std::string& titleKey, eng::Vec2 panelSize,
                 float panelY) {
  eng::Node* root = Child(&layer, screenName, {0, 0}, {720, 1280});
  root->AddComponent<eng::Image>()->color = {0.05f, 0.03f, 0.0f, 0.68f};
  eng::Node* panel = Child(root, "Panel", {0, panelY}, panelSize);
  panel->AddComponent<eng::Image>("ui_bg_panel", "ui");
  Sprite(panel, "TitleBg", "ui_bg_title", {0, panelSize.y / 2 - 4}, {460, 104});
  Caption(panel, "Title", titleKey, {0, panelSize.y / 2 + 6}, {380, 64}, 40, eng::Color::White());
  // The root is already hidden when the builder adds its view; BuildLayer hides it once more, so
  // this matters for a popup built outside the shell.
  root->SetActive(false);
  return {root, panel};
}

// Slowly turning sun rays behind a popup's picture.
void Glow(eng::Node* panel, eng::Vec2 pos, float size) {
  eng::Image* light = Sprite(panel, "Light", "ui_bg_light", pos, {size, size});
  light->color = {1, 1, 1, 0.85f};
  // The spin sits on the light's own node, so the picture, a sibling and not a child, does not
  // turn with it.
  light->node().AddComponent<UISpin>(-24.0f);
}

// The popup's picture over the glow.
void Picture(eng::Node* panel, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size) {
  // The glow has to be created first to end up behind the picture. Its fixed size of 360 exceeds
  // the widest picture used here, 300, so at least 30 units of rays show at either side.
  Glow(panel, pos, 360);
  Sprite(panel, "Picture", sprite, pos, size);
}

}  // namespace

CrazyView* BuildCrazyView(eng::Node& topRoot) {
  const eng::Vec2 size{600, 660};
  PopupFrame f = Frame(topRoot, CrazyView::kName, "pop_crazy_title", size, -30);
  Picture(f.panel, "ui_pop_crazy", {0, 130}, {300, 214});
  // This description may take two lines: its box is 80 high for a font size of 30, while the other
  // popups' descriptions have single-line boxes of 44 or 50.
  Caption(f.panel, "Des", "pop_crazy_des", {0, -20}, {kTextWidth, 80}, 30, kBrown)->wrap = true;
  CrazyViewRefs refs;
  refs.btnAd = VideoButton(f.panel, "btnAd", "pop_crazy_ad", {0, -130});
  refs.btnNormal = PlainButton(f.panel, "btnNormal", "pop_crazy_normal", {0, -250});
  refs.btnClose = CloseCross(f.panel, "btnClose", size);
  auto* view = f.root->AddComponent<CrazyView>(refs);
  // Names the panel as the part to animate, so that the dimmed backdrop on the root stays put.
  view->pop = f.panel;
  return view;
}

FlyRedView* BuildFlyRedView(eng::Node& screenRoot) {
  const eng::Vec2 size{600, 680};
  PopupFrame f = Frame(screenRoot, FlyRedView::kName, "pop_flyred_title", size, -30);
  Picture(f.panel, "ui_pop_flyred", {0, 140}, {280, 236});
  Caption(f.panel, "Des", "pop_flyred_des", {0, -12}, {kTextWidth, 50}, 30, kBrown);
  FlyRedViewRefs refs;
  AmountButton ad = GoldChoice(f.panel, "btnAd", "pop_choice_video", {0, -120}, true);
  AmountButton normal = GoldChoice(f.panel, "btnNormal", "pop_choice_plain", {0, -250}, false);
  refs.btnAd = ad.button;
  // numAd must come from the video choice and numNor from the plain one; swapped, the sums would
  // appear on the wrong buttons.
  refs.numAd = ad.amount;
  refs.btnNormal = normal.button;
  refs.numNor = normal.amount;
  auto* view = f.root->AddComponent<FlyRedView>(refs);
  view->pop = f.panel;
  return view;
}

DoubleProfitView* BuildDoubleProfitView(eng::Node& topRoot) {
  const eng::Vec2 size{600, 640};
  PopupFrame f = Frame(topRoot, DoubleProfitView::kName, "pop_double_title", size, -30);
  Picture(f.panel, "ui_pop_double", {0, 130}, {280, 214});
  DoubleProfitViewRefs refs;
  refs.AddTime = Label(f.panel, "AddTime", {0, -10}, {kTextWidth, 50}, 36, kRedText);
  Caption(f.panel, "Des", "pop_double_des", {0, -60}, {kTextWidth, 44}, 26, kBrown);
  refs.LeaveCount = Label(f.panel, "LeaveCount", {0, -104}, {kTextWidth, 40}, 26, kGoldText);
  refs.DoubleBtn = VideoButton(f.panel, "DoubleBtn", "pop_double_btn", {0, -210});
  refs.CloseBtn = CloseCross(f.panel, "CloseBtn", size);
  return f.root->AddComponent<DoubleProfitView>(refs);
}

OfflineIncomeView* BuildOfflineIncomeView(eng::Node& topRoot) {
  const eng::Vec2 size{600, 740};
  PopupFrame f = Frame(topRoot, OfflineIncomeView::kName, "pop_offline_title", size, -40);
  Picture(f.panel, "ui_pop_offline", {0, 170}, {300, 214});
  OfflineIncomeViewRefs refs;
  refs.OfflineTime = Label(f.panel, "OfflineTime", {0, 36}, {kTextWidth, 44}, 28);
  // The plate's node becomes the parent of coin and amount, so their positions count from the
  // plate's centre and the group moves as one. The coin covers x = -162 to -102 on a plate that
  // starts at -190.
  eng::Node* plate = &Sprite(f.panel, "GoldPlate", "ui_pop_plate", {0, -36}, {380, 88})->node();
  Sprite(plate, "Coin", "ui_icon_jb", {-132, 0}, {60, 60});
  refs.GoldNum = Label(plate, "GoldNum", {24, 0}, {260, 64}, 44, kGoldText);
  refs.LeaveCount = Label(f.panel, "LeaveCount", {0, -108}, {kTextWidth, 40}, 24);
  refs.DoubleGetBtn = VideoButton(f.panel, "DoubleGetBtn", "pop_offline_double", {0, -200});
  // The close reference is a captioned button here instead of the corner cross. It is smaller than
  // the default so that it fits: its lower edge is at y = -344, with the panel ending at -370.
  refs.CloseBtn = PlainButton(f.panel, "CloseBtn", "pop_offline_get", {0, -306}, {240, 76});
  return f.root->AddComponent<OfflineIncomeView>(refs);
}

LevelUpRewardView* BuildLevelUpRewardView(eng::Node& topRoot) {
  const eng::Vec2 size{600, 680};
  PopupFrame f = Frame(topRoot, LevelUpRewardView::kName, "pop_levelup_title", size, -30);
  Picture(f.panel, "ui_pop_levelup", {0, 140}, {260, 236});
  Caption(f.panel, "Des", "pop_levelup_des", {0, -12}, {kTextWidth, 50}, 30, kBrown);
  LevelUpRewardViewRefs refs;
  AmountButton ad = GoldChoice(f.panel, "btnAd", "pop_choice_video", {0, -120}, true);
  AmountButton normal = GoldChoice(f.panel, "btnNormal", "pop_choice_plain", {0, -250}, false);
  refs.btnAd = ad.button;
  // mulNum is the label on the video button, num the one on the plain button.
  refs.mulNum = ad.amount;
  refs.btnNormal = normal.button;
  refs.num = normal.amount;
  auto* view = f.root->AddComponent<LevelUpRewardView>(refs);
  view->pop = f.panel;
  return view;
}

RewardView* BuildRewardView(eng::Node& topRoot) {
  const eng::Vec2 size{600, 600};
  PopupFrame f = Frame(topRoot, RewardView::kName, "pop_reward_title", size, -20);
  RewardViewRefs refs;
  // Glow is called directly instead of through Picture because the icon needs a scaled holder
  // between itself and the panel.
  Glow(f.panel, {0, 100}, 380);
  // The icon keeps its natural size; its holder shows it larger.
  eng::Node* holder = Child(f.panel, "Icon", {0, 100});
  // At this scale the 96-unit icon appears about 163 units wide, well inside the 380-unit glow.
  holder->localScale = {1.7f, 1.7f, 1};
  refs.ItemIcon = Sprite(holder, "ItemIcon", "ui_icon_jb", {0, 0}, {96, 96});
  refs.Num = Label(f.panel, "Num", {0, -56}, {kTextWidth, 64}, 48, kGoldText);
  refs.Des = Label(f.panel, "Des", {0, -110}, {kTextWidth, 44}, 30);
  refs.SureButton = ButtonWith(f.panel, "SureButton", "ui_btn_green", {0, -210}, {280, 92});
  Caption(&refs.SureButton->node(), "Text", "pop_reward_sure", {0, 4}, {240, 70}, 36, eng::Color::White());
  refs.CloseBtn = CloseCross(f.panel, "CloseBtn", size);
  auto* view = f.root->AddComponent<RewardView>(refs);
  view->pop = f.panel;
  return view;
}
