/*
 * Builds the hidden settings screen: a card with the player's name and id, and two switch rows
 * below it. SwitchRow returns the toggle and hands back its two faces through reference
 * parameters, so one call fills three fields of the refs. The UserCenterView is constructed from
 * them once all are set.
 */
#include "scenes/UserCenterScene.h"

#include <string>

#include "engine/widgets/Toggle.h"
#include "scenes/ScreenKit.h"
#include "ui/UserCenterView.h"

using namespace screenkit;

namespace {

// One switch row: icon, label and the switch with its on and off faces.
eng::Toggle* SwitchRow(eng::Node* panel, const std::string& name, const std::string& icon, const std::string& label,
                       float y, eng::Node*& on, eng::Node*& off) {
  eng::Node* row = Child(panel, name + "Row", {0, y}, {520, 104});
  row->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  Sprite(row, "Icon", icon, {-200, 0}, {72, 72});
  Label(row, "Label", label, {-70, 0}, {160, 60}, 36)->align = eng::Text::Align::Left;
  eng::Node* toggle = Child(row, name + "Toggle", {160, 0}, {150, 72});
  // Both faces cover the same spot and start active; nothing here ties them to the toggle's value,
  // so whoever holds on and off has to show the right one.
  on = &Sprite(toggle, name + "On", "ui_toggle_on", {0, 0}, {150, 72})->node();
  off = &Sprite(toggle, name + "Off", "ui_toggle_off", {0, 0}, {150, 72})->node();
  return toggle->AddComponent<eng::Toggle>();
}

}  // namespace

UIBase* BuildUserCenterView(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, UserCenterView::kName);
  eng::Node* panel = Panel(screen, {0, 40}, {600, 560}, "设置");

  UserCenterViewRefs r;
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {262, 242}, {76, 76});

  // The player's card.
  eng::Node* card = Child(panel, "Player", {0, 110}, {520, 150});
  card->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  Sprite(card, "Avatar", "ui_icon_user", {-190, 0}, {110, 110});
  Label(card, "NameLabel", "昵称", {-70, 30}, {90, 50}, 30)->align = eng::Text::Align::Left;
  // Starts empty beside its fixed label, as does the id below; the view receives both to fill in.
  r.Name = Label(card, "Name", "", {70, 30}, {220, 50}, 30);
  r.Name->align = eng::Text::Align::Left;
  Label(card, "IdLabel", "ID", {-70, -30}, {90, 50}, 30)->align = eng::Text::Align::Left;
  r.Id = Label(card, "Id", "", {70, -30}, {220, 50}, 24);
  r.Id->align = eng::Text::Align::Left;

  // The rows are 104 high and their centres 124 apart, which leaves 20 between them.
  r.MusicToggle = SwitchRow(panel, "Music", "ui_icon_music", "音乐", -40, r.MusicOn, r.MusicOff);
  r.EffectToggle = SwitchRow(panel, "Effect", "ui_icon_sound", "音效", -164, r.EffectOn, r.EffectOff);

  auto* view = screen->AddComponent<UserCenterView>(r);
  view->pop = panel;
  return view;
}
