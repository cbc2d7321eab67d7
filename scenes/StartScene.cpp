/*
 * Builds the start scene under one root with its own small helpers, all of which place their node
 * through Box. The visible part comes first, then three hidden full-screen panels: the age notice,
 * the real-name form and the message panel. The widgets of the form go to an IdPage and the rest
 * to a StartPage, which also receives the IdPage, so the form has to be finished before the page
 * is added. Later siblings lie over earlier ones, so creation order matters.
 */
#include "scenes/StartScene.h"

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "services/IdPage.h"
#include "services/StartPage.h"
#include "ui/SceneLoader.h"

namespace {

constexpr eng::Color kInk = eng::Color::FromBytes(0x5a, 0x3b, 0x1e);
constexpr eng::Color kWhite = eng::Color::White();

eng::Node* Box(eng::Node* parent, const char* name, float x, float y, float w, float h) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {x, y, 0};
  n->size = {w, h};
  return n;
}

eng::Image* Picture(eng::Node* parent, const char* name, const char* sprite, float x, float y, float w, float h) {
  return Box(parent, name, x, y, w, h)->AddComponent<eng::Image>(sprite);
}

eng::Text* Label(eng::Node* parent, const char* name, const std::string& text, float x, float y, float w, float h,
                 int size, eng::Color color) {
  auto* t = Box(parent, name, x, y, w, h)->AddComponent<eng::Text>(text, size);
  t->color = color;
  // Wrapping is on for each label made here; a one-line text has to turn it off afterwards, as
  // Input does.
  t->wrap = true;
  return t;
}

eng::Button* ButtonWith(eng::Node* parent, const char* name, const char* sprite, const std::string& caption, float x,
                        float y, float w, float h) {
  eng::Node* n = Box(parent, name, x, y, w, h);
  n->AddComponent<eng::Image>(sprite);
  auto* b = n->AddComponent<eng::Button>();
  if (!caption.empty()) Label(n, "Text", caption, 0, 0, w, h, 32, kWhite);
  return b;
}

// Text and placeholder use the same 400 wide box in the 440 wide field, a margin of 20 at each
// side, so the hint stands where the typed text will. The limit of 32 is a default that the caller
// may replace.
eng::InputField* Input(eng::Node* parent, const char* name, const std::string& hint, float x, float y) {
  eng::Node* n = Box(parent, name, x, y, 440, 72);
  n->AddComponent<eng::Image>("ui_bg_input");
  auto* field = n->AddComponent<eng::InputField>();
  field->characterLimit = 32;
  field->textComponent = Label(n, "Text", "", 0, 0, 400, 60, 28, kInk);
  field->textComponent->align = eng::Text::Align::Left;
  field->textComponent->wrap = false;  // one line
  field->placeholder = Box(n, "Placeholder", 0, 0, 400, 60);
  auto* ph = field->placeholder->AddComponent<eng::Text>(hint, 28);
  ph->color = eng::Color::FromBytes(0xa0, 0x8c, 0x78);
  ph->align = eng::Text::Align::Left;
  return field;
}

// The game's name painted on the sign board's plank: a thick outline of the board's ink under a
// warm fill, like the lettering of the game's buttons.
void SignLettering(eng::Node* board, const char* name) {
  constexpr float kPlankY = -35;  // centre of the plank in the board picture
  constexpr int kSize = 92;
  constexpr float kOutline = 5;
  eng::Node* lettering = Box(board, "Name", 0, kPlankY, 400, 120);
  auto layer = [&](const char* layerName, float dx, float dy, eng::Color color) {
    auto* t = Box(lettering, layerName, dx, dy, 400, 120)->AddComponent<eng::Text>(name, kSize);
    t->color = color;
  };
  // The shadow has to be created first and the fill last, or the ink would cover the fill. It lies
  // 9 below the centre, 4 further than the outline reaches.
  layer("Shadow", 0, -kOutline - 4, kInk);
  // About 3.54 on each axis, which puts the diagonal copies 5 from the centre like the straight
  // ones and keeps the outline evenly thick.
  const float d = kOutline * 0.7071f;
  const float ring[8][2] = {{kOutline, 0}, {-kOutline, 0}, {0, kOutline}, {0, -kOutline},
                            {d, d},        {d, -d},        {-d, d},       {-d, -d}};
  for (const auto& o : ring) layer("Outline", o[0], o[1], kInk);
  layer("Fill", 0, 0, eng::Color::FromBytes(0xff, 0xcc, 0x33));
}

// The bar grows from its left end: the controller sets only its width.
class LeftAnchored : public eng::Component {
 public:
  explicit LeftAnchored(float left) : left_(left) {}
  // A node's position is its centre, so a growing width alone would spread to both sides. Moving
  // the centre by half the width pins the left end: with left at -300 and a width of 200 the
  // centre is -200 and the bar runs from -300 to -100. It is redone on each update because the
  // width changes from outside.
  void Update(float) override { node().localPosition.x = left_ + node().size.x / 2; }

 private:
  float left_;
};

}  // namespace

StartSceneObjects StartScene::Build(eng::Scene& scene) {
  // The managers come with the scene from the program's GameRoot.
  eng::Node* ui = scene.CreateRoot("start");
  ui->size = {720, 1280};
  Picture(ui, "Bg", "ui_bg_start", 0, 0, 720, 1280);
  eng::Node* logo = &Picture(ui, "Logo", "ui_logo", 0, 300, 520, 300)->node();
  SignLettering(logo, StartScene::GameName);

  // Progress bar: the track, and the fill whose width follows the progress.
  Picture(ui, "ProgressBg", "ui_prog_bg", 0, -420, StartPage::kBarWidth + 12, StartPage::kBarHeight + 12);
  // An empty bar has width 0 and its centre on the left end, the same place LeftAnchored computes
  // for it.
  eng::Image* fill =
      Picture(ui, "ProgressSlider", "ui_prog_green", -StartPage::kBarWidth / 2, -420, 0, StartPage::kBarHeight);
  fill->node().AddComponent<LeftAnchored>(-StartPage::kBarWidth / 2);
  Label(ui, "Loading", ("正在加载…"), 0, -470, 600, 40, 26, kWhite);

  // Age rating.
  eng::Button* btnAge = ButtonWith(ui, "BtnAge", "ui_icon_age", "", 290, 560, 96, 120);
  eng::Node* age = Box(ui, "AgeObj", 0, 0, 720, 1280);
  age->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0, 0, 0, 150);
  // The dimmed image covers the start screen and the blocker keeps taps from reaching the buttons
  // beneath while the notice is open.
  age->AddComponent<eng::InputBlocker>();
  eng::Node* agePanel = &Picture(age, "Panel", "ui_bg_panel", 0, 0, 600, 700)->node();
  Label(agePanel, "Title", ("适龄提示"), 0, 290, 500, 60, 36, kInk);
  Label(agePanel, "Content", ("本游戏适合8周岁以上的用户。游戏为休闲经营类，无暴力、恐怖内容，请合理安排游戏时间。"), 0,
        40, 520, 420, 26, kInk);
  eng::Button* btnCloseAge = ButtonWith(agePanel, "BtnCloseAge", "ui_btn_close", "", 260, 310, 64, 64);
  age->SetActive(false);

  // The real-name form and its agreement panel.
  eng::Node* form = Box(ui, "IdPanel", 0, 0, 720, 1280);
  form->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0, 0, 0, 150);
  form->AddComponent<eng::InputBlocker>();
  eng::Node* formPanel = &Picture(form, "Panel", "ui_bg_panel", 0, 0, 620, 640)->node();
  Label(formPanel, "Title", ("实名认证"), 0, 250, 500, 60, 36, kInk);
  Label(formPanel, "Hint", ("根据国家规定，游戏用户需要进行实名认证"), 0, 180, 540, 60, 24, kInk);
  IdPage::Widgets fw;
  fw.txtName = Input(formPanel, "txtName", ("请输入真实姓名"), 0, 90);
  fw.txtId = Input(formPanel, "txtId", ("请输入身份证号"), 0, -10);
  // A resident identity number has 18 characters and may end in the letter X, so digits alone
  // would not do. The limit replaces the 32 set by Input.
  fw.txtId->contentType = eng::InputField::ContentType::Alphanumeric;
  fw.txtId->characterLimit = 18;
  fw.txtWarn = Label(formPanel, "Warn", "", 0, -95, 560, 44, 24, eng::Color::FromBytes(0xd8, 0x3a, 0x2a));
  fw.txtWarn->node().SetActive(false);
  fw.btnXieyi = ButtonWith(formPanel, "btnXieyi", "ui_btn_blue", ("用户协议"), -140, -200, 220, 80);
  fw.btnSure = ButtonWith(formPanel, "btnSure", "ui_btn_green", ("提交"), 140, -200, 220, 80);
  // A child of the form and created after its panel, so it covers the form while open and
  // disappears with it.
  eng::Node* tip = Box(form, "TipObj", 0, 0, 720, 1280);
  tip->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0, 0, 0, 120);
  tip->AddComponent<eng::InputBlocker>();
  eng::Node* tipPanel = &Picture(tip, "Panel", "ui_bg_panel", 0, 0, 600, 760)->node();
  Label(tipPanel, "Content", ("你提交的姓名和身份证号只用于国家规定的实名认证，由认证服务核验，不作他用。"), 0, 40, 520,
        560, 26, kInk);
  fw.btnClose = ButtonWith(tipPanel, "btnClose", "ui_btn_close", "", 260, 340, 64, 64);
  fw.tipObj = tip;
  tip->SetActive(false);
  IdPage* idPage = form->AddComponent<IdPage>(fw);
  // The listeners hold a plain pointer to the page; it stays valid for them because the page and
  // both buttons belong to the same form.
  fw.btnXieyi->AddListener([idPage] { idPage->OpenTip(); });
  fw.btnClose->AddListener([idPage] { idPage->CloseTip(); });
  form->SetActive(false);

  // Message panel with one OK button.
  eng::Node* tips = Box(ui, "TipsObj", 0, 0, 720, 1280);
  tips->AddComponent<eng::Image>()->color = eng::Color::FromBytes(0, 0, 0, 150);
  tips->AddComponent<eng::InputBlocker>();
  eng::Node* tipsPanel = &Picture(tips, "Panel", "ui_bg_panel_s", 0, 0, 560, 400)->node();
  eng::Text* tipsText = Label(tipsPanel, "Tips", "", 0, 50, 480, 200, 30, kInk);
  eng::Button* sure = ButtonWith(tipsPanel, "SureTipBtn", "ui_btn_green", ("确定"), 0, -120, 220, 80);
  tips->SetActive(false);

  StartPage::Widgets w;
  w.ProgressSlider = fill;
  w.TipsObj = tips;
  w.Tips = tipsText;
  w.SureTipBtn = sure;
  w.idPanel = idPage;
  w.BtnAge = btnAge;
  w.BtnCloseAge = btnCloseAge;
  w.AgeObj = age;
  // Sits on the root, which stays active while the panels are hidden.
  StartPage* page = ui->AddComponent<StartPage>(w);
  return {page, idPage};
}

void StartScene::Register() {
  // The pages that Build returns are dropped here; a caller that needs them calls Build directly.
  SceneLoader::Register(SceneLoader::START, [](eng::Scene& scene) { Build(scene); });
}
