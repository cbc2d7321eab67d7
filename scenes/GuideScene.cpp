/*
 * Builds the tutorial's overlays as hidden nodes and gathers the widgets the tutorial has to drive
 * into one refs struct, which is moved into a GuideManager on the same node. Steps come in two
 * main shapes: one points at a widget through a hole in the dim, the other previews an upgrade;
 * step 2 is plain speech with a button. The helpers return raw pointers, while the nodes stay
 * owned by their parents. Texts for values and prices are left empty, and the holes of steps 1 and
 * 3 unplaced, for the holder of those refs.
 */
#include "scenes/GuideScene.h"

#include <string>

#include "engine/widgets/InputBlocker.h"
#include "farm/GuideManager.h"
#include "features/WithDrawView.h"
#include "scenes/ScreenKit.h"
#include "ui/AudioManager.h"

using namespace screenkit;

namespace {

const eng::Color kShade{0, 0, 0, 0.6f};
const eng::Color kGreen = eng::Color::FromBytes(0x2f, 0x9e, 0x2f);
constexpr float kFar = 3000;  // the dim around a hole reaches past the screen from any point on it

eng::Image* Shade(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, float alpha) {
  auto* img = Child(parent, name, pos, size)->AddComponent<eng::Image>();
  img->color = {kShade.r, kShade.g, kShade.b, alpha};
  // The dim is paint alone: the step's InputBlocker stops the taps.
  img->raycastTarget = false;
  return img;
}

// An overlay: the whole screen, hidden, taking every tap that its own button does not.
eng::Node* StepNode(eng::Node* guide, int step) {
  eng::Node* n = Child(guide, "Step" + std::to_string(step), {0, 0}, {720, 1280});
  n->AddComponent<eng::InputBlocker>();
  // Nine full-screen blockers would otherwise lie over the game at once.
  n->SetActive(false);
  return n;
}

// Adds the click sound and hands the button back, so it can wrap the expression that makes it. The
// audio manager is looked up when the tap comes, not while the scene is built.
eng::Button* Clicky(eng::Button* b) {
  b->AddListener([] { AudioManager::Instance()->Click(); });
  return b;
}

// The farmer who explains, with a speech bubble.
void Talk(eng::Node* step, float y, const std::string& say) {
  eng::Node* talk = Child(step, "Talk", {0, y}, {680, 190});
  Sprite(talk, "Npc", "ui_guide_npc", {-250, -6}, {176, 176});
  Sprite(talk, "Bubble", "ui_bg_bubble", {84, 0}, {500, 180});
  eng::Text* text = Label(talk, "Say", say, {96, 2}, {430, 150}, 30);
  text->wrap = true;
}

// A step pointing at a widget: a hole in the dim over it, a ring and a hand, and the button that is
// the hole itself.
struct Pointing {
  eng::Node* step = nullptr;
  eng::Node* focus = nullptr;
  eng::Button* btn = nullptr;
};

// The hand comes from below right, or below left for widgets near the right edge.
enum class Hand { Right, Left };

// What must follow the widget hangs under Focus, so moving that one node moves hole, ring, hand
// and button together. The speech hangs under the step and stays at talkY.
Pointing PointingStep(eng::Node* guide, int step, eng::Vec2 hole, Hand hand, float talkY, const std::string& say) {
  Pointing p;
  p.step = StepNode(guide, step);
  p.focus = Child(p.step, "Focus", {0, 0}, hole);
  const float a = kShade.a;
  // The hole in the dim is as large as the ring with its glow, so the glow fades out on the lit
  // place instead of being cut by the edges of the dim.
  const eng::Vec2 lit{hole.x + 40, hole.y + 40};
  // The four pieces meet at the edges of the lit area without overlapping, so no seam gets darker.
  // For a 130 x 140 hole, lit is 170 x 180: DimTop is centred at 90 + 1500 = 1590 and, being 3000
  // high, ends at y 90. The side pieces need just lit.y of height, because the top and bottom ones
  // are 6000 wide and cover the corners.
  Shade(p.focus, "DimTop", {0, lit.y / 2 + kFar / 2}, {2 * kFar, kFar}, a);
  Shade(p.focus, "DimBottom", {0, -lit.y / 2 - kFar / 2}, {2 * kFar, kFar}, a);
  Shade(p.focus, "DimLeft", {-lit.x / 2 - kFar / 2, 0}, {kFar, lit.y}, a);
  Shade(p.focus, "DimRight", {lit.x / 2 + kFar / 2, 0}, {kFar, lit.y}, a);
  Sprite(p.focus, "Ring", "ui_guide_circle", {0, 0}, lit);
  // As large as the hole, not the lit area: the 20 units of glow around it stay blocked.
  eng::Node* btn = Child(p.focus, "btn" + std::to_string(step), {0, 0}, hole);
  p.btn = Clicky(btn->AddComponent<eng::Button>());
  const float side = hand == Hand::Right ? 1.0f : -1.0f;
  // For a 130 x 140 hole the hand sits 69 to the side and 84 below the centre.
  eng::Image* h = Sprite(p.focus, "Hand", "ui_icon_hand", {side * (hole.x / 2 + 4), -hole.y / 2 - 14}, {88, 88});
  h->node().localScale.x = side;
  Talk(p.step, talkY, say);
  return p;
}

// One value row of a preview panel: icon, caption, the value now and what the upgrade adds.
void ValueRow(eng::Node* panel, const std::string& name, const std::string& icon, const std::string& caption, float y,
              eng::Text*& now, eng::Text*& next) {
  eng::Node* row = Child(panel, name, {0, y}, {520, 86});
  row->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  Sprite(row, "Icon", icon, {-214, 0}, {56, 56});
  Label(row, "Caption", caption, {-100, 0}, {150, 52}, 30)->align = eng::Text::Align::Left;
  // Both are references to the caller's pointers; this is how Preview::rows gets filled.
  now = Label(row, name + "Now", "", {70, 0}, {170, 52}, 32);
  next = Label(row, name + "Next", "", {196, 0}, {110, 52}, 32, kGreen);
}

// rows[i][0] is the present value of row i and rows[i][1] what the upgrade adds.
struct Preview {
  eng::Node* step = nullptr;
  eng::Node* panel = nullptr;
  eng::Button* btn = nullptr;
  eng::Text* rows[3][2] = {};
  eng::Text* cost = nullptr;
};

// name is also the stem of the value nodes: "count" gives "countNow" and "countNext".
struct RowSpec {
  const char* name;
  const char* icon;
  const char* caption;
};

// A step with an upgrade preview: three rows, the price, and one button.
Preview PreviewStep(eng::Node* guide, int step, const std::string& title, const RowSpec (&rows)[3],
                    const std::string& costCaption, const std::string& button, const std::string& say) {
  Preview p;
  p.step = StepNode(guide, step);
  Shade(p.step, "Dim", {0, 0}, {720, 1280}, kShade.a);
  Talk(p.step, 410, say);
  p.panel = Panel(p.step, {0, -70}, {600, 600}, title);
  // Row centres fall at y 130, 28 and -74. At a height of 86 the last row ends at -117, clear of
  // the price line, which starts at -130.
  for (int i = 0; i < 3; ++i)
    ValueRow(p.panel, rows[i].name, rows[i].icon, rows[i].caption, 130.0f - 102.0f * i, p.rows[i][0], p.rows[i][1]);
  eng::Node* price = Child(p.panel, "Price", {0, -160}, {520, 60});
  Label(price, "Caption", costCaption, {-100, 0}, {260, 52}, 30)->align = eng::Text::Align::Left;
  Sprite(price, "Coin", "ui_icon_jb", {64, 0}, {44, 44});
  p.cost = Label(price, "txtCost", "", {170, 0}, {160, 52}, 32);
  p.cost->align = eng::Text::Align::Left;
  eng::Node* b = Child(p.panel, "btn" + std::to_string(step), {0, -236}, {280, 100});
  b->AddComponent<eng::Image>("ui_btn_green");
  Label(b, "Text", button, {0, 4}, {260, 90}, 36, eng::Color::White());
  p.btn = Clicky(b->AddComponent<eng::Button>());
  return p;
}

// The order is binding: Build reads the rows by index when it copies their texts into the refs.
// The same holds for kStoreRows.
constexpr RowSpec kFarmRows[3] = {
    {"count", "ui_icon_box", "动物数量"}, {"speed", "ui_icon_up", "速度"}, {"gold", "ui_icon_jb", "收益"}};
constexpr RowSpec kStoreRows[3] = {{"limit", "ui_icon_stock", "仓库容量"},
                                   {"speed", "ui_icon_up", "运输速度"},
                                   {"carLimit", "ui_icon_jb", "单次运输"}};

}  // namespace

GuideManager* GuideScene::Build(eng::Node& parent, const GuideSceneTargets& targets) {
  eng::Node* guide = Child(&parent, "Guide", {0, 0}, {720, 1280});
  GuideManagerRefs r;

  Pointing s1 =
      PointingStep(guide, 1, {130, 140}, Hand::Right, -160, "欢迎来到农场！点一下鸡蛋，孵出你的第一只小鸡吧！");
  r.focus1 = s1.focus;
  r.btn1 = s1.btn;
  r.pos1 = EggPath;

  eng::Node* s2 = StepNode(guide, 2);
  Shade(s2, "Dim", {0, 0}, {720, 1280}, 0.4f);
  Talk(s2, -200, "小鸡吃饱了会下蛋，鸡蛋顺着传送带送进仓库，卡车再把它们换成金币。");
  r.btn2 = Clicky(ButtonWith(s2, "btn2", "ui_btn_green", {0, -350}, {260, 96}, "知道了"));

  Pointing s3 = PointingStep(guide, 3, {190, 100}, Hand::Left, -40, "有了金币就能升级农场，点这里看看！");
  r.focus3 = s3.focus;
  r.btn3 = s3.btn;
  r.pos3 = UpPath;

  Preview s4 = PreviewStep(guide, 4, "农场升级", kFarmRows, "升级花费", "升级", "升级后动物更多、跑得更快、收益更高！");
  r.btn4 = s4.btn;
  r.count4Now = s4.rows[0][0];
  r.count4Next = s4.rows[0][1];
  r.speed4Now = s4.rows[1][0];
  r.speed4Next = s4.rows[1][1];
  r.gold4Now = s4.rows[2][0];
  r.gold4Next = s4.rows[2][1];
  r.txt4Cost = s4.cost;

  // The same rows as step 4 but separate nodes, so filling one step leaves the other's texts
  // alone.
  Preview s5 = PreviewStep(guide, 5, "升级成功", kFarmRows, "下次升级", "继续", "升级成功！再升一级还有更多好处。");
  r.btn5 = s5.btn;
  r.count5Now = s5.rows[0][0];
  r.count5Next = s5.rows[0][1];
  r.speed5Now = s5.rows[1][0];
  r.speed5Next = s5.rows[1][1];
  r.gold5Now = s5.rows[2][0];
  r.gold5Next = s5.rows[2][1];
  r.txt5Cost = s5.cost;

  Pointing s6 = PointingStep(guide, 6, {190, 170}, Hand::Right, 170, "仓库装满就存不下啦，点仓库给它升级！");
  // The position is copied once and not followed afterwards, so the button must be in its final
  // place before Build runs, and the target pointer must not be null.
  s6.focus->SetWorldPosition(targets.store->WorldPosition());
  r.btn6 = s6.btn;

  Preview s7 =
      PreviewStep(guide, 7, "仓库升级", kStoreRows, "升级花费", "升级", "仓库越大存得越多，卡车跑得更快、拉得更多！");
  r.btn7 = s7.btn;
  r.limit7Now = s7.rows[0][0];
  r.limit7Next = s7.rows[0][1];
  r.speed7Now = s7.rows[1][0];
  r.speed7Next = s7.rows[1][1];
  r.carLimit7Now = s7.rows[2][0];
  r.carLimit7Next = s7.rows[2][1];
  r.txt7Cost = s7.cost;

  Preview s8 = PreviewStep(guide, 8, "升级成功", kStoreRows, "下次升级", "继续", "仓库升级成功！卡车已经换上新速度。");
  r.btn8 = s8.btn;
  r.limit8Now = s8.rows[0][0];
  r.limit8Next = s8.rows[0][1];
  r.speed8Now = s8.rows[1][0];
  r.speed8Next = s8.rows[1][1];
  r.carLimit8Now = s8.rows[2][0];
  r.carLimit8Next = s8.rows[2][1];
  r.txt8Cost = s8.cost;

  // The hand comes from the left here: with the withdraw button at x 276, a hand on the right
  // would reach 276 + 64 + 44 = 384, past the screen edge at 360.
  Pointing s9 = PointingStep(guide, 9, {120, 120}, Hand::Left, 320, "攒够红包就能提现到微信，点这里看看吧！");
  s9.focus->SetWorldPosition(targets.withdraw->WorldPosition());
  r.btn9 = s9.btn;
  r.openWithDraw = [] { WithDrawView::Show(); };

  // Creation order gives the index: Steps[0] is step 1 and Steps[8] is step 9. Another node put
  // directly under guide before this loop would be taken for a step.
  for (const auto& step : guide->children()) r.Steps.push_back(step.get());
  return guide->AddComponent<GuideManager>(std::move(r));
}
