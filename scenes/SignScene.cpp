/*
 * Builds the hidden sign-in screen around a scrolling calendar whose cells are not made here:
 * MakeSignDayItem goes into the refs as the factory for them. Each cell is given the address of
 * its SignView, so it must not be used after that view is gone. Fixed texts are localisation keys.
 */
#include "scenes/SignScene.h"

#include "engine/widgets/ScrollView.h"
#include "features/SignDayItem.h"
#include "features/SignView.h"
#include "scenes/ScreenKit.h"
#include "ui/UILocalize.h"

using namespace screenkit;

namespace {

constexpr eng::Vec2 kCellSize{78, 102};

}  // namespace

SignDayItem* MakeSignDayItem(eng::Node& content, SignView& view) {
  eng::Node* cell = Child(&content, "SignDayItem(Clone)", {0, 0}, kCellSize);
  SignDayItemRefs r;
  r.Bg = cell->AddComponent<eng::Image>("ui_bg_cell");
  r.Bg->raycastTarget = false;
  // The day number sits on the cell's header band.
  r.DayTxt = Label(cell, "DayTxt", "", {0, 34}, {70, 26}, 20);
  // The reward's icon at its own size, shown at half of it.
  eng::Node* holder = Child(cell, "IconHolder", {0, -10});
  // Shows the 96 by 96 icon as 48 by 48. The scale sits on the holder, so the icon can take
  // another sprite's size and still come out halved.
  holder->localScale = {0.5f, 0.5f, 1};
  r.Icon = Sprite(holder, "Icon", "ui_icon_hb_1", {0, 0}, {96, 96});
  r.CheckMark = &Sprite(cell, "CheckMark", "ui_icon_check", {15, -27}, {42, 42})->node();
  return cell->AddComponent<SignDayItem>(r, &view);
}

UIBase* BuildSignView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, SignView::kName, 0.6f);
  const eng::Vec2 size{660, 980};
  eng::Node* panel = Panel(screen, {0, -20}, size, "sign_title");
  // Panel writes the key as plain text and does not return its title node, so the node is looked
  // up here to get its localiser.
  if (eng::Node* title = panel->Find("Title")) title->AddComponent<UILocalize>("sign_title");

  SignViewRefs r;
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {size.x / 2 - 38, size.y / 2 - 38}, {76, 76});
  Caption(panel, "Des", "sign_des", {0, 384}, {600, 40}, 28);

  // The month: rows of a week under each other, on a cream plate.
  Sprite(panel, "Plate", "ui_bg_com_1", {0, 70}, {620, 590});
  eng::Node* scroll = Child(panel, "Scroll", {0, 70}, {600, 560});
  r.Content = Child(scroll, "Content", {0, 0}, {600, 560});
  r.Scroll = scroll->AddComponent<eng::ScrollView>(r.Content);
  r.DayTemplate = MakeSignDayItem;
  // Cells are 78 by 102, so this pitch leaves gaps of 6 and 8; seven columns take 588 of the 600
  // wide content.
  r.Cell = {84, 110};
  r.Columns = 7;

  r.SignBtn = ButtonWith(panel, "SignBtn", "ui_btn_ad", {0, -300}, {380, 104});
  Caption(&r.SignBtn->node(), "Text", "sign_btn", {28, 4}, {280, 84}, 36, eng::Color::White());
  Caption(panel, "Rule", "sign_rule", {0, -400}, {600, 36}, 22);

  auto* view = screen->AddComponent<SignView>(r);
  view->pop = panel;
  return view;
}
