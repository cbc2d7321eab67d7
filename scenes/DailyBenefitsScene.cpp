/*
 * Builds the node tree of the daily benefits screen in code and hands pointers to its live parts
 * to the view through a refs struct. The screen builder makes no reward rows itself: it passes the
 * row builder on as the item template, together with the scroll area and the row height. Both
 * builders read the audit mode when they run and choose gold or red-packet wording and icons from
 * it, so a later change of mode does not alter nodes already built.
 */
#include "scenes/DailyBenefitsScene.h"

#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "features/DailyBenefitsItem.h"
#include "features/DailyBenefitsView.h"
#include "foundation/AuditMode.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kRed = eng::Color::FromBytes(0xd8, 0x3a, 0x2e);
const eng::Color kGold = eng::Color::FromBytes(0xd0, 0x7a, 0x00);
const eng::Color kGreen = eng::Color::FromBytes(0x3c, 0x8c, 0x2a);

// Tied to RowHeight in the screen builder: 136 high at a step of 146 leaves a gap of 10. Change
// both together.
constexpr eng::Vec2 kRow{580, 136};

eng::Node* Card(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* card = Child(parent, name, pos, size);
  // The background is decoration and is kept out of touch handling, so it does not take presses.
  card->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  return card;
}

eng::Text* LeftLabel(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                     int fontSize, eng::Color color = kBrown) {
  eng::Text* t = Label(parent, name, text, pos, size, fontSize, color);
  t->align = eng::Text::Align::Left;
  return t;
}

}  // namespace

DailyBenefitsItem* MakeDailyBenefitsItem(eng::Node& content) {
  eng::Node* row = Child(&content, "DailyBenefitsItem(Clone)", {0, 0}, kRow);
  Sprite(row, "Bg", "ui_bg_cell", {0, 0}, kRow);
  DailyBenefitsItemRefs r;
  // The red packet and what it holds (audit builds pay gold instead of red-packet money).
  const bool audit = AuditMode::On();
  Sprite(row, "Icon", audit ? "ui_icon_jb" : "ui_icon_hb_1", {-226, 14}, {80, 80});
  r.PriceTxt = Label(row, "PriceTxt", "", {-226, -42}, {120, 32}, 24, kRed);
  // What fills it, and how far it is.
  r.DesTxt = LeftLabel(row, "DesTxt", "", {-10, 30}, {320, 34}, 22);
  eng::Node* bar = Child(row, "Progress", {-10, -16}, {320, 30});
  bar->AddComponent<eng::Image>("ui_prog_bg")->raycastTarget = false;
  // 314 by 24 inside a bar of 320 by 30 leaves a rim of 3 on each side.
  eng::Image* fill = Sprite(bar, "Fill", "ui_prog_red", {0, 0}, {314, 24});
  r.Fill = &fill->node();
  r.Progress = bar->AddComponent<eng::ProgressBar>(fill);
  r.PercentTxt = Label(bar, "PercentTxt", "", {0, 1}, {320, 30}, 20, eng::Color::White());
  // Withdraw while chances are left; a done mark once they are used.
  r.WithDrawBtn = ButtonWith(row, "WithDrawBtn", "ui_btn_orange", {210, 0}, {124, 64}, audit ? "领取" : "提现");
  // ButtonWith returns the button alone, so its caption has to be looked up among the children to
  // shrink it for the narrow button.
  if (eng::Text* caption = r.WithDrawBtn->node().GetComponentInChildren<eng::Text>()) caption->fontSize = 28;
  r.DoneObj = Child(row, "DoneObj", {210, 0}, {124, 96});
  Sprite(r.DoneObj, "Check", "ui_icon_check", {0, 14}, {60, 60});
  Label(r.DoneObj, "DoneTxt", "已完成", {0, -32}, {124, 30}, 24, kGreen);
  // The done mark sits on the same spot as the withdraw button, so it starts hidden; showing both
  // would overlap them.
  r.DoneObj->SetActive(false);
  // Added last, because the component is constructed from the refs and they must be filled by
  // then.
  return row->AddComponent<DailyBenefitsItem>(r);
}

UIBase* BuildDailyBenefitsView(eng::Node& stackedRoot) {
  const bool audit = AuditMode::On();
  eng::Node* screen = ScreenNode(stackedRoot, DailyBenefitsView::kName, 0.6f);
  eng::Node* panel = Panel(screen, {0, -10}, {660, 1080}, "每日福利");

  DailyBenefitsViewRefs r;
  // The offset is half the panel's size less half the button's: 330 - 38 = 292 and 540 - 38 = 502,
  // which puts the button flush in the corner. A resized panel needs new numbers.
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {292, 502}, {76, 76});

  // Free gold: a store delivery's worth, on a cool-down, a number of times a day.
  eng::Node* gold = Card(panel, "FreeGold", {0, 336}, {600, 190});
  Sprite(gold, "Icon", "ui_icon_jb", {-226, 8}, {104, 104});
  LeftLabel(gold, "GoldLabel", "免费金币", {-20, 52}, {280, 40}, 30);
  r.FreeGoldTxt = LeftLabel(gold, "FreeGoldTxt", "", {-20, 4}, {280, 52}, 42, kGold);
  r.FreeGoldStateTxt = LeftLabel(gold, "FreeGoldStateTxt", "", {-20, -48}, {280, 34}, 22);
  r.FreeGoldBtn = ButtonWith(gold, "FreeGoldBtn", "ui_btn_green", {200, -4}, {170, 84}, "领取");

  // The withdraw-video rewards.
  Label(panel, "VideoLabel", audit ? "看视频领金币" : "看视频领红包", {0, 196}, {600, 44}, 32);
  eng::Node* scroll = Child(panel, "Scroll", {0, -46}, {600, 440});
  r.Content = Child(scroll, "Content", {0, 0}, {600, 440});
  r.Scroll = scroll->AddComponent<eng::ScrollView>(r.Content);
  // The template is a function, not a hidden node: a call builds one fresh row under the container
  // it is given.
  r.ItemTemplate = MakeDailyBenefitsItem;
  // Three rows take 3 x 146 = 438 and so just fit the scroll area's height of 440.
  r.RowHeight = 146;

  r.WatchVideoBtn = ButtonWith(panel, "WatchVideoBtn", "ui_btn_ad", {0, -370}, {380, 104});
  // The caption is added by hand because it sits 28 to the right of the button's centre.
  Label(&r.WatchVideoBtn->node(), "Text", "看视频加进度", {28, 4}, {280, 84}, 34, eng::Color::White());
  Label(panel, "Rule", audit ? "每看一次视频，每份金币的进度都会增加" : "每看一次视频，每个红包的进度都会增加",
        {0, -468}, {600, 36}, 22);

  auto* view = screen->AddComponent<DailyBenefitsView>(r);
  view->pop = panel;
  return view;
}
