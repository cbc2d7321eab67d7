/*
 * Builds the two wheel screens from the same parts: a panel, a wheel with pointer and go button,
 * eight slots, a spins-left line and a tap blocker. The slots are children of the wheel node and
 * turn with it, while the pointer and the go button hang on the panel and stay still. A builder
 * gathers the widgets in a refs struct and adds the view to the screen node at the end, once the
 * refs are complete.
 */
#include "scenes/RouletteScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/widgets/InputBlocker.h"
#include "features/RouletteAdCoinsItem.h"
#include "features/RouletteAdCoinsView.h"
#include "features/RouletteItem.h"
#include "features/RouletteView.h"
#include "features/RouletteWheel.h"
#include "foundation/AuditMode.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kRed = eng::Color::FromBytes(0xd8, 0x3a, 0x2e);

// Eight slots close the circle only with a SlotDegrees of 45, so the two must change together.
constexpr int kSlots = 8;
constexpr float kWheelSize = 600;
constexpr eng::Vec2 kWheelAt{0, 120};
// Distances of a slot's icon and name from the wheel's centre.
constexpr float kIconRadius = 150;
// The radii keep the parts of a slot apart: the go button ends 90 from the centre, the icon covers
// 102 to 198 and the name 205 to 239, all within the wheel's radius of 300.
constexpr float kNameRadius = 222;

// The node of slot i on the wheel: centred on the slot, turned so that its top points outwards.
eng::Node* Slot(eng::Node* wheel, int i) {
  const float deg = static_cast<float>(i) * RouletteWheel::SlotDegrees;
  eng::Node* slot = Child(wheel, "Slot" + std::to_string(i), {0, 0}, {kWheelSize, kWheelSize});
  // With a step of 45 degrees, slot 2 gets -90 and its content points to the right.
  slot->localRotation = -deg;  // clockwise from the top
  return slot;
}

struct SlotParts {
  eng::Image* icon;
  eng::Text* name;
};

// Both parts are placed straight up from the centre; the slot's rotation carries them to their
// place on the wheel.
SlotParts SlotContent(eng::Node* slot) {
  eng::Image* icon = Sprite(slot, "Icon", "", {0, kIconRadius}, {96, 96});
  eng::Text* name = Label(slot, "Name", "", {0, kNameRadius}, {150, 34}, 24);
  return {icon, name};
}

// The wheel with its pointer and the go button over its centre; the wheel node turns.
struct WheelParts {
  eng::Node* wheel;
  eng::Button* go;
  eng::Node* label;
  eng::Node* mark;
};

WheelParts WheelWithGo(eng::Node* panel, const std::string& sprite) {
  WheelParts w;
  w.wheel = Child(panel, "Wheel", kWheelAt, {kWheelSize, kWheelSize});
  w.wheel->AddComponent<eng::Image>(sprite)->raycastTarget = false;
  // The pointer is centred at y = 412 and reaches down to 362, so it overlaps the wheel's upper
  // rim at 420.
  Sprite(panel, "Pointer", "ui_roul_pointer", {kWheelAt.x, kWheelAt.y + kWheelSize / 2 - 8}, {72, 100});
  w.go = ButtonWith(panel, "GoBtn", "ui_roul_go", kWheelAt, {180, 180});
  eng::Node* mark = Child(&w.go->node(), "VideoMark", {-44, 4}, {44, 35});
  mark->AddComponent<eng::Image>("ui_roul_mark")->raycastTarget = false;
  w.mark = mark;
  eng::Text* label =
      Label(&w.go->node(), "GoLabel", "抽奖", {RouletteView::GoLabelX, 4}, {110, 60}, 38, eng::Color::White());
  w.label = &label->node();
  return w;
}

// The spins-left line under the wheel: a caption and the number.
eng::Text* LeaveCountLine(eng::Node* panel, const std::string& caption) {
  eng::Node* plate = Child(panel, "LeaveCount", {0, -250}, {480, 76});
  plate->AddComponent<eng::Image>("ui_bg_com_1")->raycastTarget = false;
  // Right-aligned caption and left-aligned number meet near x = 95, so the gap between them stays
  // the same however many digits the number has.
  Label(plate, "Caption", caption, {-50, 0}, {300, 44}, 30)->align = eng::Text::Align::Right;
  eng::Text* n = Label(plate, "LeaveCountTxt", "0", {150, 0}, {120, 56}, 44, kRed);
  n->align = eng::Text::Align::Left;
  return n;
}

// Above the panel: takes every tap while the wheel turns.
eng::Node* Blocker(eng::Node* screen) {
  eng::Node* blocker = Child(screen, "Blocker", {0, 0}, {720, 1280});
  blocker->AddComponent<eng::InputBlocker>();
  return blocker;
}

}  // namespace

UIBase* BuildRouletteView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, RouletteView::kName, 0.6f);
  // Room below the panel for the banner advert.
  eng::Node* panel = Panel(screen, {0, 40}, {680, 1040}, "幸运转盘");
  RouletteViewRefs r;
  r.BackBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {302, 472}, {76, 76});
  WheelParts w = WheelWithGo(panel, "ui_roul_wheel");
  r.Wheel = w.wheel;
  r.GoBtn = w.go;
  r.GoLabel = w.label;
  r.VideoMark = w.mark;
  for (int i = 0; i < kSlots; ++i) {
    eng::Node* slot = Slot(w.wheel, i);
    const SlotParts p = SlotContent(slot);
    // Items are added in slot order, so an index in r.Items is also the slot's position clockwise
    // from the top.
    r.Items.push_back(slot->AddComponent<RouletteItem>(RouletteItemRefs{p.icon, p.name}));
  }
  r.LeaveCountTxt = LeaveCountLine(panel, "本时段剩余次数：");
  Label(panel, "Rule", "每天0点、12点、18点恢复次数", {0, -340}, {600, 36}, 26);
  Label(panel, "RuleVideo", "带视频标记的次数需观看视频后抽奖", {0, -384}, {600, 36}, 24);
  // Created after the panel so that it lies above it and also covers the go and close buttons.
  r.Blocker = Blocker(screen);
  auto* view = screen->AddComponent<RouletteView>(r);
  view->pop = panel;
  return view;
}

UIBase* BuildRouletteAdCoinsView(eng::Node& stackedRoot) {
  // Read once while building: the title and the rule text keep the wording chosen here.
  const bool audit = AuditMode::On();
  eng::Node* screen = ScreenNode(stackedRoot, RouletteAdCoinsView::kName, 0.6f);
  eng::Node* panel = Panel(screen, {0, 40}, {680, 1040}, audit ? "兑换转盘" : "提现转盘");
  RouletteAdCoinsViewRefs r;
  r.BackBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {302, 472}, {76, 76});
  WheelParts w = WheelWithGo(panel, "ui_roul_wheel_ad");
  r.Wheel = w.wheel;
  // Neither label nor video mark is passed to this view; the label gets its place beside the mark
  // below.
  r.GoBtn = w.go;
  // Every spin of this wheel needs a video.
  w.label->localPosition.x = RouletteView::GoLabelVideoX;
  for (int i = 0; i < kSlots; ++i) {
    eng::Node* slot = Slot(w.wheel, i);
    const SlotParts p = SlotContent(slot);
    r.Items.push_back(slot->AddComponent<RouletteAdCoinsItem>(RouletteAdCoinsItemRefs{p.icon, p.name}));
  }
  r.LeaveCountTxt = LeaveCountLine(panel, "剩余转盘次数：");
  Label(panel, "Rule", audit ? "每完成一次兑换可转一次" : "每完成一次提现可转一次", {0, -340}, {600, 36}, 26);
  Label(panel, "RuleVideo", "观看视频后抽奖", {0, -384}, {600, 36}, 24);
  r.Blocker = Blocker(screen);
  auto* view = screen->AddComponent<RouletteAdCoinsView>(r);
  view->pop = panel;
  return view;
}
