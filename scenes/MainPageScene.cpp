#include "scenes/MainPageScene.h"

#include <iterator>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/FarmScene.h"
#include "features/DailyBenefitsView.h"
#include "features/RouletteView.h"
#include "features/SevenDayRedPoint.h"
#include "features/SevenGoalView.h"
#include "features/SignView.h"
#include "features/TaskView.h"
#include "features/WithDrawView.h"
#include "main/MainPage.h"

// The farm row leaves room for the dock below its last farm.
static_assert(FarmScene::EndRoom >= MainPageScene::DockHeight);

namespace {

constexpr eng::Color kBrown = eng::Color::FromBytes(0x5a, 0x3a, 0x1e);
constexpr eng::Color kGoldLight = eng::Color::FromBytes(0xff, 0xf0, 0x8a);
constexpr eng::Color kWhite = eng::Color::White();

eng::Node* Child(eng::Node* parent, const std::string& name, float x, float y, float w = 0, float h = 0) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {x, y, 0};
  n->size = {w, h};
  return n;
}

// A picture that lets the pointer through.
eng::Image* Picture(eng::Node* parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                    float h) {
  auto* img = Child(parent, name, x, y, w, h)->AddComponent<eng::Image>(sprite);
  img->raycastTarget = false;
  return img;
}

// A picture that catches the pointer, so nothing beneath it is tapped through it.
eng::Image* Panel(eng::Node* parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                  float h) {
  return Child(parent, name, x, y, w, h)->AddComponent<eng::Image>(sprite);
}

eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, float x, float y, float w,
                 float h, int size, eng::Color color) {
  auto* t = Child(parent, name, x, y, w, h)->AddComponent<eng::Text>(text, size);
  t->color = color;
  return t;
}

eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, float x, float y,
                        float w, float h) {
  eng::Node* n = Child(parent, name, x, y, w, h);
  n->AddComponent<eng::Image>(sprite);
  return n->AddComponent<eng::Button>();
}

// The plate with the button's name across the lower edge of a round button.
eng::Text* NamePlate(eng::Button* button, const std::string& text, const std::string& textName = "txt") {
  eng::Node& b = button->node();
  eng::Node* plate = &Picture(&b, "plate", "ui_bg_tips", 0, -b.size.y / 2 + 6, b.size.x + 8, 28)->node();
  plate->GetComponent<eng::Image>()->color = {1, 1, 1, 0.85f};
  return Label(plate, textName, text, 0, 0, b.size.x + 8, 28, 20, kWhite);
}

// A round button of the dock with its caption.
eng::Button* DockButton(eng::Node* dock, const std::string& name, const std::string& sprite, float x,
                        const std::string& caption) {
  eng::Button* b = ButtonWith(dock, name, sprite, x, 8, 92, 92);
  NamePlate(b, caption);
  return b;
}

}  // namespace

MainPage* MainPageScene::Build(eng::Node& root, FlyNumPool::Factory flyNumObj, FlyRewardPool::Factory flyRewardObj) {
  MainPageRefs mp;
  eng::Node* hud = Child(&root, "MainPage", 0, 0, 720, 1280);

  // Over the farms, under the bars: the flying red packet, the points it wanders between (entry 0 is
  // where it appears, at the right under the road) and the bee.
  const float poses[][2] = {{262, 230}, {-210, 190}, {170, -30}, {-200, -240}, {150, -400}, {-40, 60}};
  for (size_t i = 0; i < std::size(poses); ++i)
    mp.flyPoses.push_back(Child(hud, "flyPos" + std::to_string(i), poses[i][0], poses[i][1]));
  mp.mifeng = &Picture(hud, "mifeng", "ui_bee", 0, 265, 72, 60)->node();
  mp.btnFlyRed = ButtonWith(hud, "btnFlyRed", "ui_btn_flyred", poses[0][0], poses[0][1], 100, 100);
  mp.btnFlyRed->node().SetActive(false);

  // Top bar: settings, gold with its star bonus, red-packet money with the withdraw button.
  Panel(hud, "topBar", "ui_bg_top", 0, 590, 720, 110);
  mp.btnConfig = ButtonWith(hud, "btnConfig", "ui_btn_config", -312, 590, 84, 84);
  mp.goldObj = Child(hud, "goldObj", -128, 594, 250, 64);
  Picture(mp.goldObj, "bg", "ui_bg_level", 0, 0, 250, 60);
  mp.FlyGoldEndPoint = &Picture(mp.goldObj, "icon", "ui_icon_jb", -104, 0, 58, 58)->node();
  mp.txtGold = Label(mp.goldObj, "txtGold", "", 10, 2, 170, 50, 32, kWhite);
  mp.txtAddPer = Label(mp.goldObj, "txtAddPer", "", 10, -42, 170, 24, 20, kGoldLight);
  mp.DrawObj = Child(hud, "DrawObj", 160, 594, 310, 64);
  Picture(mp.DrawObj, "bg", "ui_bg_level", -38, 0, 220, 60);
  mp.FlyEndPoint = &Picture(mp.DrawObj, "FlyEndPoint", "ui_icon_hb_1", -126, 0, 56, 56)->node();
  mp.txtDraw = Label(mp.DrawObj, "txtDraw", "", -28, 2, 150, 50, 32, kWhite);
  mp.btnDraw = ButtonWith(mp.DrawObj, "btnDraw", "ui_btn_withdraw", 116, -4, 84, 84);
  NamePlate(mp.btnDraw, "提现");

  // The level panel, right of the store and above the road: the whole panel is the level button.
  mp.btnLv = ButtonWith(hud, "btnLv", "ui_btn_yellow", 92, 487, 532, 88);
  eng::Node* lv = &mp.btnLv->node();
  Picture(lv, "expIcon", "ui_icon_exp", -236, 20, 34, 34);
  mp.txtLv = Label(lv, "txtLv", "", -126, 20, 180, 34, 26, kBrown);
  mp.txtLv->align = eng::Text::Align::Left;
  mp.lvIcon = &Picture(lv, "lvIcon", "ui_icon_up", 236, 24, 40, 40)->node();
  Picture(lv, "expBg", "ui_prog_bg", 0, -18, MainPage::ExpBarWidth, MainPage::ExpBarHeight);
  mp.progExp = Picture(lv, "progExp", "ui_prog_blue", 0, -18, MainPage::ExpBarWidth, MainPage::ExpBarHeight);
  mp.txtExp = Label(lv, "txtExp", "", 0, -18, MainPage::ExpBarWidth, MainPage::ExpBarHeight, 22, kWhite);

  // The dock along the bottom edge. The two buttons audit mode hides sit at its ends.
  eng::Node* dock = &Panel(hud, "dock", "ui_bg_top", 0, -640 + DockHeight / 2, 720, DockHeight)->node();
  mp.btnSeven = DockButton(dock, "btnSeven", "ui_btn_seven", -300, "七日");
  eng::Node& seven = mp.btnSeven->node();
  seven.AddComponent<SevenDayRedPoint>(&Picture(&seven, "redPoint", "ui_icon_reddot", 34, 36, 28, 28)->node());
  mp.btnSign = DockButton(dock, "btnSign", "ui_btn_sign", -200, "签到");
  mp.btnTask = DockButton(dock, "btnTask", "ui_btn_task", -100, "任务");
  mp.btnRoulette = DockButton(dock, "btnRoulette", "ui_btn_roulette", 0, "转盘");
  mp.btnDouble = ButtonWith(dock, "btnDouble", "ui_btn_double", 100, 8, 92, 92);
  mp.txtDoubleTime = NamePlate(mp.btnDouble, "", "txtDoubleTime");
  mp.btnCrazy = DockButton(dock, "btnCrazy", "ui_btn_crazy", 200, "狂暴");
  mp.btnDaily = DockButton(dock, "btnDaily", "ui_btn_daily", 300, "福利");

  // Floating numbers and flying rewards, above the display.
  mp.flyNumContent = Child(&root, "flyNumContent", 0, 0, 720, 1280);
  mp.flyNumObj = std::move(flyNumObj);
  mp.FlyRewardObj = std::move(flyRewardObj);
  mp.open = {.sign = [] { SignView::Show(); },
             .task = [] { TaskView::Show(); },
             .daily = [] { DailyBenefitsView::Show(); },
             .seven = [] { SevenGoalView::Show(); },
             .withDraw = [] { WithDrawView::Show(); },
             .roulette = [] { RouletteView::Show(); }};
  return hud->AddComponent<MainPage>(std::move(mp));
}
