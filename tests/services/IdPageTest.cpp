// The real-name form as a player uses it: tap a field, type, tap submit. What the form cannot send is
// said on the form and costs no attempt; a check the service fails brings the form back as typed.
#include "scenes/GameRoot.h"
#include "services/IdPage.h"

#include <gtest/gtest.h>

#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "engine/io/Native.h"
#include "engine/widgets/InputField.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "scenes/StartScene.h"
#include "services/StartPage.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/SceneLoader.h"

namespace {

constexpr const char* kName = "start/IdPanel/Panel/txtName";
constexpr const char* kNumber = "start/IdPanel/Panel/txtId";
constexpr const char* kSubmit = "start/IdPanel/Panel/btnSure";
constexpr const char* kWarn = "start/IdPanel/Panel/Warn";

// The start scene with its form open. The game-server login is held unanswered so the boot waits;
// the real-name service answers every verification "not verified".
class IdPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
    eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
    server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
      if (req.path.find("realNameAuth") != std::string::npos) {
        res.set_content(R"({"code":0,"msg":"not verified","data":{"status":0,"age":0}})", "application/json");
        return;
      }
      hold_(req, res);
    });
    eng::Deploy::Set("GameServerUrl", server_.Base() + "/game/");
    eng::Deploy::Set("RealNameUrl", server_.Base() + "/");
    native_ = testing_support::FakeNative::Install();
    native_->bools["checkUpdate"] = false;
    h_ = std::make_unique<testing_support::Harness>();
    root_ = std::make_unique<GameRoot>(&h_->scene(), GameRoot::Parts{});
    objects_ = StartScene::Build(h_->scene());
    h_->StepFrames(2);
    objects_.idPage->node().SetActive(true);
    objects_.idPage->onOpen(objects_.startPage);
    h_->StepFrames(1);
  }
  void TearDown() override {
    root_.reset();
    h_.reset();
    TableManager::Clear();
    eng::Http::Reset();
    eng::Native::Reset();
  }

  void TypeInto(const char* field, const std::string& text) {
    EXPECT_TRUE(h_->Click(field));
    h_->StepFrames(1);
    h_->Type(text);
    h_->StepFrames(1);
  }
  void Submit() {
    EXPECT_TRUE(h_->Click(kSubmit));
    h_->StepFrames(2);
  }
  size_t Verifications() {
    size_t n = 0;
    for (const auto& s : server_.seen()) n += s.path.find("realNameAuth") != std::string::npos;
    return n;
  }

  services_test::ScriptServer server_;
  services_test::ScriptServer::Handler hold_ = server_.Holding();
  testing_support::FakeNative* native_ = nullptr;
  std::unique_ptr<testing_support::Harness> h_;
  std::unique_ptr<GameRoot> root_;
  StartSceneObjects objects_;
};

TEST_F(IdPageTest, ASubmissionTheFormCannotSendSaysWhyAndKeepsWhatWasTyped) {
  struct Case {
    const char* what;
    const char* name;
    const char* number;
    const char* key;
  };
  const Case cases[] = {
      {"nothing typed", "", "", "IdAuthentic_nameEmpty"},
      {"only spaces for a name", "  ", "11010119900101123X", "IdAuthentic_nameEmpty"},
      {"no number", "张三", "", "IdAuthentic_idEmpty"},
      {"form separator in the name", "张三&a", "11010119900101123X", "IdAuthentic_nameBad"},
      {"17 characters", "张三", "11010119900101123", "IdAuthentic_idBad"},
      {"a letter among the digits", "张三", "1101011990A101123X", "IdAuthentic_idBad"},
      {"a letter other than X last", "张三", "11010119900101123Y", "IdAuthentic_idBad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log;
    objects_.idPage->txtName->SetText("");
    objects_.idPage->txtId->SetText("");
    if (*c.name) TypeInto(kName, c.name);
    if (*c.number) TypeInto(kNumber, c.number);
    Submit();
    EXPECT_TRUE(h_->IsVisible(kWarn));
    EXPECT_EQ(h_->TextOf(kWarn), LocalizationManager::Lookup(c.key));
    EXPECT_NE(LocalizationManager::Lookup(c.key), c.key);  // the text exists
    EXPECT_TRUE(h_->IsVisible("start/IdPanel"));
    EXPECT_FALSE(h_->IsVisible("start/TipsObj"));
    EXPECT_EQ(objects_.startPage->checkIDCount(), 0);  // no attempt used
    EXPECT_EQ(objects_.idPage->txtName->text(), c.name);
    EXPECT_EQ(objects_.idPage->txtId->text(), c.number);
  }
  EXPECT_EQ(Verifications(), 0u);
  EXPECT_FALSE(h_->Screenshot("start_realname_warning").empty());
}

TEST_F(IdPageTest, AFailedCheckReopensTheFormWithWhatWasTyped) {
  testing_support::LogCapture log;
  log.AllowErrors();  // the held login ends in an error line when the test stops
  TypeInto(kName, "张三");
  Submit();  // no number yet: said on the form
  ASSERT_TRUE(h_->IsVisible(kWarn));
  TypeInto(kNumber, "110101199001011230");  // well shaped; the service does not verify it
  Submit();
  ASSERT_TRUE(services_test::StepUntil(h_->scene(), [&] { return h_->IsVisible("start/TipsObj"); }));
  EXPECT_EQ(h_->TextOf("start/TipsObj/Panel/Tips"), LocalizationManager::Lookup("IdAuthentic_fail"));
  EXPECT_EQ(objects_.startPage->checkIDCount(), 1);
  EXPECT_EQ(Verifications(), 1u);
  EXPECT_TRUE(h_->Click("start/TipsObj/Panel/SureTipBtn"));
  h_->StepFrames(2);
  EXPECT_TRUE(h_->IsVisible("start/IdPanel"));
  EXPECT_FALSE(h_->IsVisible(kWarn));  // the earlier warning is gone
  EXPECT_EQ(objects_.idPage->txtName->text(), "张三");
  EXPECT_EQ(objects_.idPage->txtId->text(), "110101199001011230");
  EXPECT_FALSE(h_->Screenshot("start_realname_failed_kept").empty());
}

}  // namespace
