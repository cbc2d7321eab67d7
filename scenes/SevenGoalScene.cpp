/*
 * Builds the hidden seven-day screen as a tree of nodes and gathers the widgets that change at run
 * time in a SevenGoalViewRefs, from which the SevenGoalView is constructed at the end. Texts that
 * never change are written straight into the tree and not kept. The two Make functions are not
 * called here: they go into the refs as factories, so tabs and rows can be created later under
 * DayContent and GoalContent. Both factories leave the new node at 0, 0, so whoever calls them has
 * to place it.
 */
#include "scenes/SevenGoalScene.h"

#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "features/DayItem.h"
#include "features/SevenGoalItem.h"
#include "features/SevenGoalView.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kRed = eng::Color::FromBytes(0xd8, 0x3a, 0x2e);
const eng::Color kGreen = eng::Color::FromBytes(0x3f, 0x8a, 0x2a);

constexpr eng::Vec2 kTab{120, 84};
constexpr eng::Vec2 kRow{620, 128};

eng::Node* Card(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* card = Child(parent, name, pos, size);
  card->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  return card;
}

// A bar of the given sprite over its track, filling from the left.
eng::ProgressBar* Bar(eng::Node* parent, const std::string& name, const std::string& fillSprite, eng::Vec2 pos,
                      eng::Vec2 size) {
  eng::Node* track = Child(parent, name, pos, size);
  track->AddComponent<eng::Image>("ui_prog_bg")->raycastTarget = false;
  // The fill is 4 smaller than the track each way, which leaves a rim of 2 all round: a bar of 320
  // by 22 gets a fill of 316 by 18.
  eng::Image* fill = Sprite(track, "fill", fillSprite, {0, 0}, {size.x - 4, size.y - 4});
  return track->AddComponent<eng::ProgressBar>(fill);
}

}  // namespace

// The off and on faces are built on the same spot and both left active, so one has to be hidden
// through OnObj or OffObj. Each face has its own label, so the day's text must be set on both.
DayItem* MakeDayItem(eng::Node& content) {
  eng::Node* tab = Child(&content, "DayItem(Clone)", {0, 0}, kTab);
  DayItemRefs r;
  eng::Node* off = Child(tab, "Off", {0, 0}, kTab);
  Sprite(off, "Bg", "ui_btn_tab_off", {0, 0}, kTab);
  r.OffTxt = Label(off, "Txt", "", {0, 2}, {kTab.x - 10, 44}, 28);
  eng::Node* on = Child(tab, "On", {0, 0}, kTab);
  Sprite(on, "Bg", "ui_btn_tab_on", {0, 0}, kTab);
  r.OnTxt = Label(on, "Txt", "", {0, 2}, {kTab.x - 10, 44}, 30, eng::Color::White());
  // For a tab of 120 by 84 the dot's centre falls at 48, 30, so its 26 by 26 square passes the
  // upper right corner by 1.
  r.RedPoint = &Sprite(tab, "RedPoint", "ui_icon_reddot", {kTab.x / 2 - 12, kTab.y / 2 - 12}, {26, 26})->node();
  r.OnObj = on;
  r.OffObj = off;
  r.Btn = tab->AddComponent<eng::Button>();
  return tab->AddComponent<DayItem>(r);
}

SevenGoalItem* MakeSevenGoalItem(eng::Node& content) {
  eng::Node* row = Card(&content, "SevenGoalItem(Clone)", {0, 0}, kRow);
  SevenGoalItemRefs r;
  r.Icon = Sprite(row, "Icon", "", {-248, 0}, {92, 92});
  r.ProgressTxt = Label(row, "ProgressTxt", "", {-40, 32}, {320, 36}, 26);
  r.ProgressTxt->align = eng::Text::Align::Left;
  r.Progress = Bar(row, "Progress", "ui_prog_yellow", {-40, -4}, {320, 22});
  r.ScoreTxt = Label(row, "ScoreTxt", "", {-150, -40}, {100, 30}, 22, kGreen);
  r.ScoreTxt->align = eng::Text::Align::Left;
  r.RewardIcon = Sprite(row, "RewardIcon", "ui_icon_hb_1", {-72, -40}, {34, 34});
  r.MoneyTxt = Label(row, "MoneyTxt", "", {36, -40}, {180, 30}, 22, kRed);
  r.MoneyTxt->align = eng::Text::Align::Left;
  // The go button, the collect button and the collected mark share one place and size and all
  // start active, so the goal's state has to leave just one of them visible.
  r.GoBtn = ButtonWith(row, "GoBtn", "ui_btn_green", {220, 0}, {140, 68});
  // Clear of the video mark that an Ad goal's button carries at its left.
  Label(&r.GoBtn->node(), "Text", "去完成", {16, 3}, {100, 50}, 26, eng::Color::White());
  r.CollectBtn = ButtonWith(row, "CollectBtn", "ui_btn_yellow", {220, 0}, {140, 68});
  Label(&r.CollectBtn->node(), "Text", "领取", {0, 3}, {120, 50}, 30);
  r.CollectedObj = Child(row, "CollectedObj", {220, 0}, {140, 68});
  Sprite(r.CollectedObj, "Check", "ui_icon_check", {-40, 0}, {44, 44});
  Label(r.CollectedObj, "Text", "已领取", {20, 0}, {90, 40}, 26, kGreen);
  return row->AddComponent<SevenGoalItem>(r);
}

UIBase* BuildSevenGoalView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, SevenGoalView::kName, 0.6f);
  eng::Node* panel = Panel(screen, {0, -10}, {680, 1140}, "七日目标");

  SevenGoalViewRefs r;
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {302, 532}, {76, 76});

  // The time left in the event.
  eng::Node* time = Child(panel, "Time", {0, 462}, {600, 44});
  Sprite(time, "Icon", "ui_icon_time", {-150, 0}, {40, 40});
  Label(time, "Label", "活动剩余", {-70, 0}, {120, 40}, 26);
  r.CountDownTxt = Label(time, "CountDownTxt", "", {100, 0}, {200, 40}, 28, kRed);
  r.CountDownTxt->align = eng::Text::Align::Left;

  // The seven-day withdrawal: the event-wide progress toward it and the draw button.
  r.DrawPanel = Card(panel, "DrawPanel", {0, 318}, {620, 200});
  Sprite(r.DrawPanel, "Icon", "ui_icon_hb_2", {-236, 16}, {104, 104});
  r.DrawAmountTxt = Label(r.DrawPanel, "AmountTxt", "", {-236, -62}, {150, 44}, 34, kRed);
  Label(r.DrawPanel, "Label", "完成目标攒进度，满额即可提现", {-6, 56}, {290, 34}, 22);
  r.DrawProgress = Bar(r.DrawPanel, "DrawProgress", "ui_prog_red", {-6, 8}, {290, 30});
  r.DrawProgressTxt = Label(r.DrawPanel, "DrawProgressTxt", "", {-6, -40}, {290, 36}, 24);
  r.DrawBtn = ButtonWith(r.DrawPanel, "DrawBtn", "ui_btn_red", {222, -4}, {150, 84}, "提现");

  // Audit builds pay gold only: a card about the daily goals takes the withdrawal's place.
  r.AuditPanel = Card(panel, "AuditPanel", {0, 318}, {620, 200});
  Sprite(r.AuditPanel, "Icon", "ui_icon_jb_2", {-236, 0}, {110, 110});
  Label(r.AuditPanel, "Title", "七日好礼", {40, 40}, {400, 50}, 36);
  Label(r.AuditPanel, "Text", "每天完成目标，领取丰厚金币奖励", {40, -24}, {420, 40}, 24);
  r.AuditPanel->SetActive(false);

  // The day tabs, in a strip wider than its view.
  eng::Node* days = Child(panel, "DayScroll", {0, 166}, {640, 96});
  r.DayContent = Child(days, "Content", {0, 0}, {640, 96});
  r.DayScroll = days->AddComponent<eng::ScrollView>(r.DayContent);
  r.DayScroll->vertical = false;
  r.DayScroll->horizontal = true;
  r.DayTemplate = MakeDayItem;
  // The tab is 120 wide, so this pitch leaves a gap of 10. Seven tabs take 910, more than the 640
  // the strip shows, hence the horizontal scrolling.
  r.DayWidth = 130;

  // The goals of the shown day.
  eng::Node* goals = Child(panel, "GoalScroll", {0, -224}, {640, 660});
  r.GoalContent = Child(goals, "Content", {0, 0}, {640, 660});
  r.GoalScroll = goals->AddComponent<eng::ScrollView>(r.GoalContent);
  r.GoalTemplate = MakeSevenGoalItem;
  // Rows are 128 high, so this pitch leaves 12 between them; the 660 high view has room for four
  // whole rows and part of a fifth.
  r.RowHeight = 140;

  // Every widget must be in r before this line, since the view is constructed from it.
  auto* view = screen->AddComponent<SevenGoalView>(r);
  // The panel and not the screen, so the dimmed backdrop stays out of what is done with pop.
  view->pop = panel;
  return view;
}
