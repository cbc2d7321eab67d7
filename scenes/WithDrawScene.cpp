/*
 * Builds the hidden withdrawal screen from top to bottom: the balance, a scrolling grid of
 * amounts, the needs of the chosen one and the button that requests it. The grid stays empty here;
 * MakeWithDrawToggle goes into the refs as the factory for its entries. The audit mode is read
 * once, so the wording and the balance icon are fixed when the screen is built.
 */
#include "scenes/WithDrawScene.h"

#include "engine/widgets/ScrollView.h"
#include "features/WithDrawToggle.h"
#include "features/WithDrawView.h"
#include "foundation/AuditMode.h"
#include "scenes/ScreenKit.h"

using namespace screenkit;

namespace {

const eng::Color kRed = eng::Color::FromBytes(0xd8, 0x3a, 0x2e);
const eng::Color kDeepRed = eng::Color::FromBytes(0xa8, 0x1e, 0x12);

eng::Node* Card(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* card = Child(parent, name, pos, size);
  card->AddComponent<eng::Image>("ui_bg_cell")->raycastTarget = false;
  return card;
}

}  // namespace

WithDrawToggle* MakeWithDrawToggle(eng::Node& content) {
  eng::Node* entry = Child(&content, "WithDrawToggle(Clone)", {0, 0}, {180, 130});
  WithDrawToggleRefs r;
  // The off and on faces overlap and each has its own amount text, so an amount must be written to
  // both and one face hidden.
  eng::Node* off = Child(entry, "Off", {0, 0}, {180, 130});
  Sprite(off, "Bg", "ui_bg_tier", {0, 0}, {180, 130});
  r.AmountTxt = Label(off, "Amount", "", {0, 18}, {170, 60}, 40, kRed);
  eng::Node* on = Child(entry, "On", {0, 0}, {180, 130});
  Sprite(on, "Bg", "ui_bg_tier_on", {0, 0}, {180, 130});
  r.AmountOnTxt = Label(on, "Amount", "", {0, 18}, {170, 60}, 44, kDeepRed);
  // Hangs on the entry itself and not on a face, so it stays visible whichever face is shown;
  // being created after both, it also lies over them.
  r.LevelTxt = Label(entry, "Level", "", {0, -36}, {170, 36}, 22);
  r.OnObj = on;
  r.OffObj = off;
  r.Btn = entry->AddComponent<eng::Button>();
  return entry->AddComponent<WithDrawToggle>(r);
}

UIBase* BuildWithDrawView(eng::Node& stackedRoot) {
  // Audit builds call the balance coins and the withdrawal an exchange.
  const bool audit = AuditMode::On();
  eng::Node* screen = ScreenNode(stackedRoot, WithDrawView::kName, 0.6f);
  eng::Node* panel = Panel(screen, {0, -10}, {660, 1080}, audit ? "兑换" : "提现");

  WithDrawViewRefs r;
  r.CloseBtn = ButtonWith(panel, "CloseBtn", "ui_btn_close", {292, 502}, {76, 76});

  // The balance: red-packet units and about how many yuan they make.
  eng::Node* balance = Card(panel, "Balance", {0, 340}, {600, 190});
  Sprite(balance, "Icon", audit ? "ui_icon_jb" : "ui_icon_hb_1", {-230, 20}, {96, 96});
  Label(balance, "MoneyLabel", audit ? "我的金币" : "我的红包币", {-24, 50}, {240, 40}, 26)->align =
      eng::Text::Align::Left;
  r.MoneyTxt = Label(balance, "MoneyTxt", "0", {-24, 4}, {300, 60}, 48, kRed);
  r.MoneyTxt->align = eng::Text::Align::Left;
  r.CurrentMoney = Label(balance, "CurrentMoney", "", {-24, -50}, {300, 40}, 26);
  r.CurrentMoney->align = eng::Text::Align::Left;
  r.RouletteBtn = ButtonWith(balance, "RouletteBtn", "ui_btn_roulette", {220, 10}, {110, 110});
  // The button is 110 high and so ends 55 below its centre; the caption's centre at -66 puts it
  // just under the picture.
  Label(&r.RouletteBtn->node(), "Caption", "转盘", {0, -66}, {120, 30}, 24);

  // The list of open withdrawals.
  Label(panel, "ChooseLabel", audit ? "选择兑换档位" : "选择提现金额", {0, 206}, {600, 44}, 30);
  eng::Node* scroll = Child(panel, "Scroll", {0, 30}, {600, 310});
  r.Content = Child(scroll, "Content", {0, 0}, {600, 310});
  r.Scroll = scroll->AddComponent<eng::ScrollView>(r.Content);
  r.ToggleTemplate = MakeWithDrawToggle;
  // Entries are 180 by 130, so this pitch leaves gaps of 16 and 20; three columns take 588 of the
  // 600 wide content.
  r.Cell = {196, 150};
  r.Columns = 3;

  // What the selected withdrawal needs.
  eng::Node* need = Card(panel, "Need", {0, -220}, {600, 170});
  Sprite(need, "Icon", "ui_icon_spb_1", {-240, 34}, {56, 56});
  // Built empty, as is the limit text below, while the needed count starts at 0; all three are
  // passed on in r to follow the selection.
  r.MyAdTxt = Label(need, "MyAdTxt", "", {-40, 34}, {320, 44}, 28);
  r.MyAdTxt->align = eng::Text::Align::Left;
  Label(need, "NeedLabel", "所需视频币", {170, 50}, {180, 30}, 22);
  r.NeedAdTxt = Label(need, "NeedAdTxt", "0", {170, 14}, {180, 44}, 36, kRed);
  r.LimitAdTxt = Label(need, "LimitAdTxt", "", {0, -44}, {560, 44}, 28);

  r.GetMoneyBtn =
      ButtonWith(panel, "GetMoneyBtn", "ui_btn_yellow", {0, -388}, {380, 104}, audit ? "立即兑换" : "立即提现");
  Label(panel, "Rule", audit ? "兑换需达到等级与视频币要求" : "提现将发放至已绑定的微信账户", {0, -478}, {600, 36}, 22);

  // Has to follow the last assignment to r, because the view is constructed from these refs.
  auto* view = screen->AddComponent<WithDrawView>(r);
  view->pop = panel;
  return view;
}
