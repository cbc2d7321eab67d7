/*
 * Builds the hidden task screen: a bar of tabs over a scrolling grid. MakeTab runs at once for
 * each tab, while MakeTaskGridItem only goes into the refs as the factory for rows, which are
 * placed by their user at the given row height. The audit mode is read once, during the build, and
 * affects just the tab positions here. The TaskView is constructed last from the collected refs.
 */
#include "scenes/TaskScene.h"

#include <string>

#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "features/TaskGridItem.h"
#include "features/TaskTab.h"
#include "features/TaskView.h"
#include "foundation/AuditMode.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kRed = eng::Color::FromBytes(0xd8, 0x3a, 0x2e);

constexpr eng::Vec2 kRow{600, 150};
// Rows are 150 high, so this pitch leaves 10 between them.
constexpr float kRowHeight = 160;

// The normal and selected faces lie on the same spot, both active after the build, and each
// carries the caption in its own size and colour. The caption is fixed here, so only the faces and
// the red dot are passed on to change later.
TaskTab* MakeTab(eng::Node* bar, const std::string& name, const std::string& caption, float x, ETaskTabType type) {
  eng::Node* tab = Child(bar, name, {x, 0}, {190, 76});
  TaskTabRefs r;
  eng::Node* normal = Child(tab, "Normal", {0, 0}, {190, 76});
  Sprite(normal, "Bg", "ui_btn_tab_off", {0, 0}, {190, 76});
  Label(normal, "Text", caption, {0, 2}, {176, 60}, 30);
  eng::Node* select = Child(tab, "Select", {0, 0}, {190, 76});
  Sprite(select, "Bg", "ui_btn_tab_on", {0, 0}, {190, 76});
  Label(select, "Text", caption, {0, 4}, {176, 60}, 32, eng::Color::White());
  r.NormalObj = normal;
  r.SelectObj = select;
  r.RedPoint = &Sprite(tab, "RedPoint", "ui_icon_reddot", {82, 28}, {30, 30})->node();
  r.Btn = tab->AddComponent<eng::Button>();
  return tab->AddComponent<TaskTab>(r, type);
}

}  // namespace

TaskGridItem* MakeTaskGridItem(eng::Node& grid) {
  eng::Node* row = Child(&grid, "TaskGridItem(Clone)", {0, 0}, kRow);
  Sprite(row, "Bg", "ui_task_row", {0, 0}, kRow);
  TaskGridItemRefs r;
  // The reward: its icon (drawn at the sprite's own size) over its name.
  r.RewardIcon = Sprite(row, "RewardIcon", "", {-222, 14}, {96, 96});
  r.RewardName = Label(row, "RewardName", "", {-222, -50}, {140, 30}, 20, kRed);
  // What to do, and how far it is: the bar with the count beside it.
  // Long texts take a second line.
  r.Desc = Label(row, "Desc", "", {0, 26}, {290, 66}, 25);
  r.Desc->align = eng::Text::Align::Left;
  r.Desc->wrap = true;
  // The bar runs from -145 to 45 and so starts at the left edge of the description, whose 290 are
  // centred on 0. The count's box begins at 52, which leaves 7 between them. The fill is 6 smaller
  // than the track each way, a rim of 3.
  eng::Node* prog = Child(row, "Progress", {-50, -36}, {190, 26});
  prog->AddComponent<eng::Image>("ui_prog_bg");
  auto* fill = Sprite(prog, "Fill", "ui_prog_yellow", {0, 0}, {184, 20});
  r.Progress = prog->AddComponent<eng::ProgressBar>(fill);
  r.ProgressTxt = Label(row, "ProgressTxt", "", {96, -36}, {88, 30}, 22);
  // One of the three at the right.
  r.GoBtn = ButtonWith(row, "GoBtn", "ui_btn_green", {220, 0}, {128, 62}, "前往");
  r.RewardBtn = ButtonWith(row, "RewardBtn", "ui_btn_yellow", {220, 0}, {128, 62}, "领取");
  eng::Node* done = Child(row, "RewardedObj", {220, 0}, {116, 116});
  Sprite(done, "Stamp", "ui_task_done", {0, 0}, {116, 116});
  Label(done, "Text", "已领取", {0, 0}, {110, 40}, 26, kRed);
  r.RewardedObj = done;
  return row->AddComponent<TaskGridItem>(r);
}

UIBase* BuildTaskView(eng::Node& stackedRoot) {
  const bool audit = AuditMode::On();
  eng::Node* screen = ScreenNode(stackedRoot, TaskView::kName, 0.6f);
  eng::Node* panel = Panel(screen, {0, -10}, {660, 1080}, "任务");

  TaskViewRefs r;
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {292, 502}, {76, 76});

  eng::Node* bar = Child(panel, "Tabs", {0, 410}, {600, 76});
  const float step = 200;
  // Tabs are 190 wide and 200 apart. Normally they stand at -200, 0 and 200; in an audit build the
  // first is at -100 and the second at 100, so these two are centred as a pair, and the bonus tab
  // is placed at 300.
  const float first = audit ? -step / 2 : -step;
  r.Tabs = {MakeTab(bar, "DailyTab", "每日任务", first, ETaskTabType::DailyTask),
            MakeTab(bar, "ArchivementTab", "成就", first + step, ETaskTabType::Archivement),
            MakeTab(bar, "BonusTab", "奖励任务", first + 2 * step, ETaskTabType::Bonus)};

  eng::Node* scroll = Child(panel, "Scroll", {0, -84}, {600, 860});
  r.Grid = Child(scroll, "Grid", {0, 0}, {600, 860});
  r.Scroll = scroll->AddComponent<eng::ScrollView>(r.Grid);
  r.ItemTemplate = MakeTaskGridItem;
  r.RowHeight = kRowHeight;

  auto* view = screen->AddComponent<TaskView>(r);
  view->pop = panel;
  return view;
}
