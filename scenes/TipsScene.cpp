/*
 * Builds two kinds of message with empty texts to be filled later. The message screen is a hidden,
 * input-blocking screen with buttons; the toast is put straight on the root it is given, with
 * neither blocker nor hiding.
 */
#include "scenes/TipsScene.h"

#include "scenes/ScreenKit.h"
#include "ui/TipsPage.h"
#include "ui/TipsView.h"

using namespace screenkit;

UIBase* BuildTipsPage(eng::Node& stackedRoot) {
  eng::Node* screen = ScreenNode(stackedRoot, TipsPage::kName);
  eng::Node* panel = Panel(screen, {0, 40}, {580, 460}, "提示", "ui_bg_panel_s");
  eng::Button* close = ButtonWith(panel, "CloseBtn", "ui_btn_close", {252, 192}, {76, 76});
  eng::Text* des = Label(panel, "DesLabel", "", {0, 40}, {480, 200}, 34);
  // Breaks a message wider than 480 into lines instead of letting it run past the panel.
  des->wrap = true;
  eng::Button* sure = ButtonWith(panel, "SureBtn", "ui_btn_green", {0, -140}, {240, 90}, "确定");
  auto* page = screen->AddComponent<TipsPage>(sure, close, des);
  page->pop = panel;
  return page;
}

TipsView* BuildTipsView(eng::Node& root) {
  // Plain decoration: a tip never catches a tap meant for what lies beneath it.
  eng::Image* plate = Sprite(&root, "Bg", "ui_bg_tips", {0, 0}, {560, 96});
  eng::Text* text = Label(&root, "TipsText", "", {0, 0}, {520, 80}, 32, eng::Color::White());
  return root.AddComponent<TipsView>(text, plate, 1.0f);
}
