/*
 * Builds four farm popups in code: farm level-up, farm star-up, store upgrade and new animal. Each
 * builder makes the screen node and a titled panel, fills a refs struct while adding the children,
 * and then constructs the view component from the finished refs and returns it. The small helpers
 * above them keep the portrait, the value rows and the upgrade button alike across the popups.
 * Texts whose content depends on the game start empty, and the view gets the pointers to them.
 */
#include "scenes/FarmScreens.h"

#include <string>
#include <vector>

#include "farm/BonekitPlay.h"
#include "farm/FarmLevelUpView.h"
#include "farm/FarmStarUpView.h"
#include "farm/NewFarmView.h"
#include "farm/StoreView.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kGreen = eng::Color::FromBytes(0x2f, 0x9e, 0x2f);
const eng::Color kWarnRed = eng::Color::FromBytes(0xc8, 0x3c, 0x28);

// The animal's portrait with the farm's three star marks beneath it.
eng::Image* Portrait(eng::Node* panel, float y, std::vector<eng::Image*>& stars) {
  // Returns the icon and appends the star images to the caller's vector. It does not clear the
  // vector first, so pass an empty one to end up with exactly three stars.
  eng::Node* frame = Child(panel, "Portrait", {0, y}, {200, 200});
  frame->AddComponent<eng::Image>("ui_bg_light")->raycastTarget = false;
  // Made without a sprite name, as the animal is not known while the tree is built.
  eng::Image* icon = Sprite(frame, "aniIcon", "", {0, 10}, {150, 150}, "character");
  eng::Node* row = Child(frame, "stars", {0, -96}, {180, 52});
  for (int i = 0; i < 3; ++i)
    stars.push_back(Sprite(row, "star" + std::to_string(i), "ui_icon_xx_2", {-58.0f + 58.0f * i, 0}, {50, 50}));
  return icon;
}

// One value row: icon, caption, the value now and (when given) what the upgrade adds.
struct Row {
  eng::Node* node = nullptr;
  eng::Image* bg = nullptr;
  eng::Text* caption = nullptr;
  eng::Text* now = nullptr;
  // Stays null when the row was made without a name for it.
  eng::Text* next = nullptr;
};

// The now and next names become node names, not shown text; both values start empty. An empty
// nextName leaves out the green upgrade column altogether.
Row ValueRow(eng::Node* panel, const std::string& name, const std::string& icon, const std::string& caption, float y,
             const std::string& nowName, const std::string& nextName, const std::string& bg = "ui_bg_cell") {
  Row r;
  r.node = Child(panel, name, {0, y}, {540, 92});
  r.bg = r.node->AddComponent<eng::Image>(bg);
  r.bg->raycastTarget = false;
  Sprite(r.node, "Icon", icon, {-226, 0}, {60, 60});
  r.caption = Label(r.node, "Caption", caption, {-110, 0}, {160, 56}, 30);
  r.caption->align = eng::Text::Align::Left;
  r.now = Label(r.node, nowName, "", {70, 0}, {170, 56}, 32);
  if (!nextName.empty()) r.next = Label(r.node, nextName, "", {200, 0}, {120, 56}, 32, kGreen);
  return r;
}

// The upgrade button: its caption above the price with a coin.
eng::Button* UpButton(eng::Node* panel, float y, eng::Text*& cost) {
  eng::Button* btn = ButtonWith(panel, "btnUp", "ui_btn_green", {0, y}, {300, 110});
  Label(&btn->node(), "Caption", "升级", {0, 22}, {260, 50}, 36, eng::Color::White());
  Sprite(&btn->node(), "Coin", "ui_icon_jb", {-60, -22}, {40, 40});
  // The price text goes back through the reference parameter, since the return value is already
  // the button.
  cost = Label(&btn->node(), "txtCost", "", {20, -22}, {140, 44}, 30, eng::Color::White());
  return btn;
}

}  // namespace

UIBase* BuildFarmLevelUpView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, FarmLevelUpView::kName);
  eng::Node* panel = Panel(screen, {0, 20}, {620, 820}, "农场升级");

  FarmLevelUpViewRefs r;
  // Half the panel less half the button, 310 - 38 = 272 and 410 - 38 = 372, sets the button flush
  // in the corner. The other popups here follow the same sum, so a resized panel needs its close
  // button moved.
  r.btnClose = ButtonWith(panel, "btnClose", "ui_btn_close", {272, 372}, {76, 76});
  r.aniIcon = Portrait(panel, 220, r.stars);
  r.txtLv = Label(panel, "txtLv", "", {190, 280}, {140, 50}, 34);

  // Shown while the next level brings star animals.
  eng::Node* aniStar = Child(panel, "aniStar", {190, 200}, {170, 60});
  Sprite(aniStar, "Icon", "ui_icon_xx_1", {-62, 0}, {44, 44});
  Label(aniStar, "Text", "星级动物", {22, 0}, {120, 44}, 26, kGreen);
  r.aniStar = aniStar;

  // The only row built with an empty caption and another background; the view receives both
  // pointers besides the two values.
  Row count = ValueRow(panel, "count", "ui_icon_box", "", 40, "countNow", "countNext", "ui_bg_com_6");
  r.countBg = count.bg;
  r.countDesc = count.caption;
  r.countNow = count.now;
  r.countNext = count.next;
  // Rows are 92 high and step down by 106 (40, -66, -172), which leaves 14 between them.
  Row speed = ValueRow(panel, "speed", "ui_icon_up", "速度", -66, "speedNow", "speedNext");
  r.speedNow = speed.now;
  r.speedNext = speed.next;
  Row gold = ValueRow(panel, "gold", "ui_icon_jb", "收益", -172, "goldNow", "goldNext");
  r.goldNow = gold.now;
  r.goldNext = gold.next;

  r.btnUp = UpButton(panel, -310, r.txtCost);

  auto* view = screen->AddComponent<FarmLevelUpView>(r);
  view->pop = panel;
  return view;
}

UIBase* BuildFarmStarUpView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, FarmStarUpView::kName);
  // Taller than the level-up panel by the line that says what the star-up takes back; same top edge.
  eng::Node* panel = Panel(screen, {0, -10}, {620, 880}, "农场升星");

  FarmStarUpViewRefs r;
  // The panel is 60 taller than the level-up one, so the button sits 30 higher: 440 - 38 = 402.
  r.btnClose = ButtonWith(panel, "btnClose", "ui_btn_close", {272, 402}, {76, 76});
  r.aniIcon = Portrait(panel, 250, r.stars);
  r.txtType = Label(panel, "txtType", "", {-200, 310}, {160, 50}, 30);
  r.txtLv = Label(panel, "txtLv", "", {190, 310}, {140, 50}, 34);

  // These rows have no upgrade column, so the value text is the only part kept from each returned
  // Row.
  r.countNow = ValueRow(panel, "count", "ui_icon_box", "动物数量", 70, "countNow", "").now;
  r.speedNow = ValueRow(panel, "speed", "ui_icon_up", "速度", -36, "speedNow", "").now;
  r.goldNow = ValueRow(panel, "gold", "ui_icon_jb", "收益", -142, "goldNow", "").now;
  r.txtUp = Label(panel, "txtUp", "", {0, -216}, {540, 50}, 32, kGreen);
  r.txtReset = Label(panel, "txtReset", "", {0, -264}, {560, 36}, 26, kWarnRed);
  // Placed 36 below the line above, exactly the height of one text box, so the two warning lines
  // stack without a gap.
  r.txtResetIncome = Label(panel, "txtResetIncome", "", {0, -300}, {560, 36}, 26, kWarnRed);

  // Not made by UpButton: this button carries a plain caption, with no coin and no price text.
  r.btnUp = ButtonWith(panel, "btnUp", "ui_btn_yellow", {0, -378}, {300, 100}, "升星");

  auto* view = screen->AddComponent<FarmStarUpView>(r);
  view->pop = panel;
  return view;
}

UIBase* BuildStoreView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, StoreView::kName);
  eng::Node* panel = Panel(screen, {0, 20}, {620, 720}, "仓库升级");

  StoreViewRefs r;
  r.btnClose = ButtonWith(panel, "btnClose", "ui_btn_close", {272, 322}, {76, 76});
  eng::Node* badge = Child(panel, "Badge", {0, 190}, {180, 140});
  Sprite(badge, "Icon", "store", {0, 22}, {136, 131}, "character");  // the store building itself
  r.txtLv = Label(badge, "txtLv", "", {0, -62}, {160, 48}, 34);

  // Same heights as in the level-up popup: 40, -66 and -172.
  Row limit = ValueRow(panel, "limit", "ui_icon_stock", "仓库容量", 40, "limitNow", "limitNext");
  r.limitNow = limit.now;
  r.limitNext = limit.next;
  Row speed = ValueRow(panel, "speed", "ui_icon_up", "运输速度", -66, "speedNow", "speedNext");
  r.speedNow = speed.now;
  r.speedNext = speed.next;
  Row car = ValueRow(panel, "carLimit", "ui_icon_jb", "单次运输", -172, "carLimitNow", "carLimitNext");
  r.carLimitNow = car.now;
  r.carLimitNext = car.next;

  // The button is 110 high, so at -280 its lower edge is at -335, still 25 above the panel's edge
  // at -360.
  r.btnUp = UpButton(panel, -280, r.txtCost);

  auto* view = screen->AddComponent<StoreView>(r);
  view->pop = panel;
  return view;
}

// Unlike the other three popups, this one is built under the top layer's root.
UIBase* BuildNewFarmView(eng::Node& topRoot) {
  eng::Node* screen = ScreenNode(topRoot, NewFarmView::kName, 0.7f);
  eng::Node* panel = Panel(screen, {0, 40}, {600, 640}, "新动物");

  NewFarmViewRefs r;
  r.btnClose = ButtonWith(panel, "btnClose", "ui_btn_close", {262, 282}, {76, 76});
  Sprite(panel, "Light", "ui_bg_light", {0, 60}, {420, 420});
  eng::Node* ani = Child(panel, "aniL", {0, -20}, {260, 260});
  // Scaling enlarges the 260 box to 416, close to the 420 of the light behind it, though the two
  // centres differ by 80 in height.
  ani->localScale = {1.6f, 1.6f, 1};
  // No animal is chosen here; the player component is only created and handed to the view.
  r.aniL = ani->AddComponent<BonekitPlay>();
  Label(panel, "Text", "恭喜获得新动物！", {0, -150}, {520, 56}, 34);
  r.btnSure = ButtonWith(panel, "btnSure", "ui_btn_green", {0, -240}, {260, 96}, "确定");

  auto* view = screen->AddComponent<NewFarmView>(r);
  view->pop = panel;
  return view;
}
