/*
 * Builds two small scenes out of sprites, labels, buttons and two animated chickens, then drives
 * the main one by itself. The helpers at the top each make one piece of the look; the builder
 * joins them into farm strip, wallet bar, screens, popup, number layer, tips and mask, and fills
 * the driver's private fields. Once started, the driver runs two routines side by side: one opens
 * and closes screens through the UI manager on a fixed timetable, the other walks a chicken to and
 * fro. A flown reward raises the wallet's gold in its callback. The managers reached through
 * Instance() must exist before either scene is built.
 */
#include "demo/FrameworkDemo.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "farm/BonekitPlay.h"
#include "farm/FlyNum.h"
#include "farm/FlyReward.h"
#include "scenes/ScreenKit.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/AudioManager.h"
#include "ui/Mask.h"
#include "ui/SceneLoader.h"
#include "ui/TipsView.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

const eng::Color kBrown = eng::Color::FromBytes(0x6b, 0x3e, 0x1e);

using screenkit::Child;

// Farm art passes "character" as its atlas; the rest relies on the "ui" default.
eng::Image* Sprite(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                   const std::string& atlas = "ui") {
  return Child(parent, name, pos, size)->AddComponent<eng::Image>(sprite, atlas);
}

eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                 int fontSize, eng::Color color = kBrown) {
  auto* t = Child(parent, name, pos, size)->AddComponent<eng::Text>(text, fontSize);
  t->color = color;
  return t;
}

// The caption is a child as large as the button and sits 4 units above its centre. With no
// caption, as for the round close button, no label node is made at all.
eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& caption = {}) {
  eng::Node* n = Child(parent, name, pos, size);
  n->AddComponent<eng::Image>(sprite);
  if (!caption.empty()) Label(n, "Text", caption, {0, 4}, size, 32, eng::Color::White());
  return n->AddComponent<eng::Button>();
}

// A plain screen of the demo: it shows what the manager did with it on its caption line.
class DemoScreen : public UIBase {
 public:
  explicit DemoScreen(eng::Text* caption) : caption_(caption) {}
  // Joins the names in the manager's history in their order, so entries ui_task and ui_withdraw
  // read "ui_task > ui_withdraw". The text is rebuilt from nothing at each showing, so it cannot
  // pile up.
  void OnAfterShow() override {
    std::string history;
    for (const auto& entry : UIManager::Instance()->History())
      history += (history.empty() ? "" : " > ") + entry._uiName;
    caption_->text = "打开顺序: " + history;
  }

 private:
  eng::Text* caption_;
};

// Makes a full-size shade with a centred or shifted panel on it, and places the panel's parts by
// its size. For a panel of 600 x 800 the title plate is at y 390, the close button at (270, 370),
// the history line at -230 and the green button at -310, so another size keeps the same distances
// from the edges.
UIBase* StackedScreen(eng::Node* ui, const std::string& name, const std::string& title, eng::Vec2 size, eng::Vec2 pos,
                      const std::string& body) {
  eng::Node* screen = Child(ui, name, {0, 0}, {720, 1280});
  auto* shade = screen->AddComponent<eng::Image>();
  shade->color = {0, 0, 0, 0.35f};
  eng::Node* panel = Child(screen, "Panel", pos, size);
  panel->AddComponent<eng::Image>("ui_bg_panel");
  Sprite(panel, "TitleBg", "ui_bg_title", {0, size.y / 2 - 10}, {440, 100});
  Label(panel, "Title", title, {0, size.y / 2 - 6}, {400, 80}, 44, eng::Color::White());
  Label(panel, "Body", body, {0, 60}, {size.x - 80, 300}, 34)->wrap = true;
  eng::Text* caption = Label(panel, "History", "", {0, -size.y / 2 + 170}, {size.x - 60, 50}, 26);
  // Neither button names its screen: both ask the manager to close the current one, so the
  // listeners hold no pointer to the node built here.
  ButtonWith(panel, "CloseBtn", "ui_btn_close", {size.x / 2 - 30, size.y / 2 - 30}, {72, 72})->AddListener([] {
    UIManager::Instance()->CloseUI();
  });
  ButtonWith(panel, "OkBtn", "ui_btn_green", {0, -size.y / 2 + 90}, {220, 88}, "确定")->AddListener([] {
    UIManager::Instance()->CloseUI();
  });
  // Starts inactive, so that nothing shows before the timeline's first ShowUI.
  screen->SetActive(false);
  auto* ui_ = screen->AddComponent<DemoScreen>(caption);
  // The panel is handed over as pop, not the whole screen, which keeps the full-size shade out of
  // it.
  ui_->pop = panel;
  return ui_;
}

// Factory for the number pool. The three icons lie on one spot, 70 units left of the centre, and
// all go to FlyNum together with the still empty, left-aligned text.
FlyNum* MakeFlyNum(eng::Node& parent) {
  eng::Node* n = Child(&parent, "FlyNum(Clone)", {0, 0}, {200, 50});
  eng::Node* egg = Child(n, "egg", {-70, 0}, {44, 44});
  egg->AddComponent<eng::Image>("goods_egg", "character");
  eng::Node* gold = Child(n, "gold", {-70, 0}, {44, 44});
  gold->AddComponent<eng::Image>("ui_icon_jb");
  eng::Node* money = Child(n, "money", {-70, 0}, {44, 44});
  money->AddComponent<eng::Image>("ui_icon_hb_1");
  auto* text = Label(n, "num", "", {20, 0}, {150, 50}, 36, eng::Color::FromBytes(0xff, 0xf3, 0x6b));
  text->align = eng::Text::Align::Left;
  return n->AddComponent<FlyNum>(egg, gold, money, text);
}

// Factory for the reward pool. The five coins start on top of each other at the centre of a node
// without size; FlyReward gets them as one list.
FlyReward* MakeFlyReward(eng::Node& parent) {
  eng::Node* n = Child(&parent, "FlyReward(Clone)", {0, 0}, {0, 0});
  std::vector<eng::Image*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Sprite(n, "item" + std::to_string(i), "ui_icon_jb", {0, 0}, {96, 96}));
  return n->AddComponent<FlyReward>(items);
}

// The skeleton is set before Play, because the animation name is one of that skeleton's own.
eng::Node* Chicken(eng::Node* parent, const std::string& name, eng::Vec2 pos, const std::string& animation) {
  eng::Node* n = Child(parent, name, pos, {0, 0});
  n->localScale = {1.2f, 1.2f, 1};
  auto* bone = n->AddComponent<BonekitPlay>();
  bone->SetSkeleton("Bonekit/animal/chicken/bonekit_SkeletonData");
  bone->Play(animation, true);
  return n;
}

}  // namespace

// A friend of FrameworkDemo, so that it can fill the private fields without public setters.
struct FrameworkDemoBuilder {
  // The roots are created from back to front: farm, top bar, screens, numbers, tips, mask. Keep
  // that order when adding one, as the later layers are meant to lie above the earlier ones.
  static FrameworkDemo* Build(eng::Scene& scene) {
    // The managers come with the scene from the program's GameRoot.
    // The farm strip.
    eng::Node* farm = scene.CreateRoot("farm");
    farm->size = {720, 1280};
    Sprite(farm, "bg", "ui_bg_start", {0, 0}, {720, 1280});
    Sprite(farm, "ground", "farm_bg", {0, -330}, {720, 620}, "character");
    Sprite(farm, "fence", "farm_fence", {-200, -70}, {320, 84}, "character");
    Sprite(farm, "fence2", "farm_fence", {200, -70}, {320, 84}, "character");
    Sprite(farm, "trough", "trough", {190, -420}, {200, 100}, "character");
    eng::Node* drinker = Chicken(farm, "drinker", {90, -450}, "heshui");
    drinker->GetComponent<BonekitPlay>()->changeDir(true);  // drawn facing left: turn it to the trough
    eng::Node* walker = Chicken(farm, "walker", {-260, -520}, "walk");

    // The main page's top bar with the wallet the rewards fly to.
    eng::Node* top = scene.CreateRoot("top");
    Sprite(top, "bar", "ui_bg_top", {0, 570}, {720, 140});
    // Besides being the picture beside the gold text, this node is the end point handed to the
    // reward pool below.
    eng::Node* walletIcon = Child(top, "FlyEndPoint", {-270, 575}, {72, 72});
    walletIcon->AddComponent<eng::Image>("ui_icon_jb");
    eng::Text* wallet = Label(top, "gold", "", {-130, 575}, {200, 60}, 38, eng::Color::White());
    wallet->align = eng::Text::Align::Left;

    // The screens and their manager.
    eng::Node* ui = scene.CreateRoot("UI");
    UIBase* task = StackedScreen(ui, "ui_task", "每日任务", {600, 800}, {0, 40},
                                 "第一层：任务列表。打开下一个页面时它被收起，关闭后会带着最初的参数回来。");
    UIBase* withdraw = StackedScreen(ui, "ui_withdraw", "提现", {560, 700}, {0, 0}, "第二层：从任务页打开的提现页。");
    eng::Node* popup = Child(ui, "ui_crazy", {0, 0}, {720, 1280});
    popup->AddComponent<eng::Image>()->color = {0, 0, 0, 0.45f};
    eng::Node* panel = Child(popup, "Panel", {0, 60}, {600, 420});
    panel->AddComponent<eng::Image>("ui_bg_panel_s");
    Label(panel, "Title", "疯狂模式", {0, 140}, {500, 70}, 44);
    Label(panel, "Body", "动物和车辆速度提升！", {0, 50}, {520, 60}, 32);
    eng::Button* get = ButtonWith(panel, "GetBtn", "ui_btn_yellow", {0, -110}, {240, 88}, "领取");
    popup->SetActive(false);
    // The popup is a plain UIBase: it has no history line to fill.
    auto* crazy = popup->AddComponent<UIBase>();
    crazy->pop = panel;
    // The first list holds the screens the timeline opens with ShowUI, the second the popup it
    // opens with ShowTopUi. All of them must be built by now, since the manager is given their
    // pointers here.
    ui->AddComponent<UIManager>(std::vector<UIBase*>{task, withdraw}, std::vector<UIBase*>{crazy});

    // Tips, the number layer and the mask above everything.
    eng::Node* numbers = scene.CreateRoot("numbers");
    eng::Node* tipsRoot = scene.CreateRoot("tips");
    tipsRoot->localPosition = {0, -200, 0};
    auto* plate = Sprite(tipsRoot, "Bg", "ui_bg_tips", {0, 0}, {520, 90});
    auto* tipsText = Label(tipsRoot, "TipsText", "", {0, 0}, {500, 80}, 34, eng::Color::White());
    tipsRoot->AddComponent<TipsView>(tipsText, plate, 1.0f);
    eng::Node* maskRoot = scene.CreateRoot("mask");
    eng::Node* maskNode = Child(maskRoot, "MaskImage", {0, 0}, {720, 1280});
    auto* maskImage = maskNode->AddComponent<eng::Image>();
    maskImage->color = {0, 0, 0, 0.5f};
    maskNode->AddComponent<eng::InputBlocker>();
    maskRoot->AddComponent<Mask>(maskImage);

    // Start() writes to the wallet text, and its routines use the walker, the pools and both
    // positions, so all the fields below must be filled before the scene starts this component.
    auto* demo = scene.CreateRoot("demo")->AddComponent<FrameworkDemo>();
    demo->_numbers = std::make_unique<FlyNumPool>(numbers, MakeFlyNum);
    demo->_rewards = std::make_unique<FlyRewardPool>(numbers, MakeFlyReward, walletIcon);
    demo->_walker = walker;
    demo->_source = &get->node();
    demo->_earner = drinker;
    demo->_wallet = wallet;
    // The reward goes first: it reads the button's position while the popup is still open.
    get->AddListener([demo] {
      demo->FlyOne();
      UIManager::Instance()->CloseTopUI();
    });
    return demo;
  }
};

FrameworkDemo* FrameworkDemo::Build(eng::Scene& scene) { return FrameworkDemoBuilder::Build(scene); }

void FrameworkDemo::BuildStart(eng::Scene& scene) {
  AudioManager::Instance()->PlayLogin();
  eng::Node* bg = scene.CreateRoot("start");
  bg->size = {720, 1280};
  bg->AddComponent<eng::Image>("ui_bg_start");
  eng::Node* logo = bg->CreateChild("logo");
  logo->localPosition = {0, 250, 0};
  logo->AddComponent<eng::Image>("ui_logo")->SetNativeSize();
  // The title stays for one second, then the loader is asked for the next scene.
  scene.DelayCall(
      1.0f, [] { SceneLoader::Instance()->Load(); }, "ToMain");
}

// Shows the opening sum before any reward has landed, then leaves everything else to the two
// routines.
void FrameworkDemo::Start() {
  _wallet->text = Utils::GetString(_gold);
  StartRoutine(Timeline(), "Timeline");
  StartRoutine(Walk(), "Walk");
}

// Used by the timeline and by the popup's button. The number rises at once, while the count and
// the gold change only in the reward's callback: the first one takes the wallet from 1230000 to
// 1286000.
void FrameworkDemo::FlyOne() {
  const float amount = 56000;
  _rewards->GenerateFlyRed(_source->WorldPosition(), ERewardType::Gold, [this, amount] {
    ++_granted;
    _gold += amount;
    _wallet->text = Utils::GetString(_gold);
  });
  const eng::Vec3 above = _earner->WorldPosition() + eng::Vec3{0, 150, 0};
  _numbers->generateFlyNum(FlyType::Gold, amount, above);
}

eng::Routine FrameworkDemo::Timeline() {
  for (;;) {
    co_await eng::Seconds(0.1f);
    UIManager::Instance()->ShowUI("ui_task", {std::string("tab=0")});
    co_await eng::Seconds(0.4f);
    UIManager::Instance()->ShowUI("ui_withdraw");
    co_await eng::Seconds(0.4f);
    UIManager::Instance()->ShowTopUi("ui_crazy");
    co_await eng::Seconds(0.2f);
    Tips::ShowByKey("gold_notEnough");
    co_await eng::Seconds(0.1f);
    FlyOne();
    co_await eng::Seconds(2.8f);
    // The closing calls come at their time whatever was tapped meanwhile, so the popup or a screen
    // may already be closed.
    UIManager::Instance()->CloseTopUI();
    co_await eng::Seconds(0.4f);
    UIManager::Instance()->CloseUI();
    co_await eng::Seconds(0.8f);
    // Ends the cycle without an open screen, so that the next one starts from the same state.
    UIManager::Instance()->ReturnHome();
    // The waits above add up to 5.2 seconds, so this one lasts 0.8 and fills the cycle to 6.
    // Whoever changes a wait must change the 5.2 too, or the cycle's length drifts from Cycle.
    co_await eng::Seconds(Cycle - 5.2f);
  }
}

eng::Routine FrameworkDemo::Walk() {
  // Back and forth along the bottom of the pen; the skeleton faces left as drawn.
  auto* bone = _walker->GetComponent<BonekitPlay>();
  float dir = 1;
  for (;;) {
    bone->changeDir(dir < 0);
    // Each leg starts where the chicken stands. The first runs from -260 to -20, the later ones
    // between -20 and -280; all take 2.5 seconds, so the first is slightly slower (96 units a
    // second against 104).
    const float from = _walker->localPosition.x;
    const float to = dir > 0 ? -20.f : -280.f;
    const float seconds = 2.5f;
    for (float t = 0; t < seconds; t += eng::Time::deltaTime()) {
      _walker->localPosition.x = from + (to - from) * (t / seconds);
      co_await eng::NextFrame();
    }
    // The loop ends once t has reached the full time, without placing the chicken there. Setting
    // the end exactly keeps the error out of the next leg's start.
    _walker->localPosition.x = to;
    dir = -dir;
  }
}
