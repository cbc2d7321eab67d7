// The advertisement hooks of the screen bases: a closed AdView rolls the close-screen interstitial,
// a VideoAdView's plain reward rolls the popup-choice ad; the Mask blocks input while shown.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "foundation/TableManager.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/AdView.h"
#include "ui/Mask.h"
#include "ui/UIManager.h"
#include "ui/VideoAdView.h"

using testing_support::FakeNative;
using testing_support::Harness;

namespace {

// Builds one ordinary screen (ui_store) and one top-layer screen (ui_crazy) under a UIManager,
// with a fake native side whose recorded calls show which ads were requested.
class AdViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    native = FakeNative::Install();
    eng::Node* services = h.CreateRoot("services");
    services->AddComponent<SDKManager>();
    data = services->AddComponent<DataManager>();
    eng::Node* ui = h.CreateRoot("UI");
    eng::Node* store = ui->CreateChild("ui_store");
    // Each screen's node is switched off before its component is added, so neither screen is open
    // when a test begins.
    store->SetActive(false);
    adView = store->AddComponent<AdView>();
    eng::Node* crazy = ui->CreateChild("ui_crazy");
    crazy->SetActive(false);
    videoView = crazy->AddComponent<VideoAdView>();
    manager = ui->AddComponent<UIManager>(std::vector<UIBase*>{adView}, std::vector<UIBase*>{videoView});
  }

  Harness h;
  testing_support::LogCapture log;
  FakeNative* native = nullptr;
  DataManager* data = nullptr;
  AdView* adView = nullptr;
  VideoAdView* videoView = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(AdViewTest, ClosingAnAdViewRollsTheCloseScreenAd) {
  data->clickType = 1;  // interstitial
  // 100 makes the roll certain and 0 rules it out, so the tests do not depend on the random seed.
  data->clickAdProb = 100;
  manager->ShowUI("ui_store");
  EXPECT_EQ(native->CountOf("showInteractionAd"), 0u);
  manager->ShowUI("ui_crazy");  // not in this layer: only hides the store, no close
  EXPECT_EQ(native->CountOf("showInteractionAd"), 0u);
  // Two closes are needed: the first undoes the ui_crazy request and shows the store again, the
  // second really closes the store. The count of 1 afterwards proves that only one of them rolled.
  manager->CloseUI();  // brings the store back
  manager->CloseUI();
  EXPECT_EQ(native->CountOf("showInteractionAd"), 1u);

  // With probability 0 the same open and close must leave the earlier count of 1 unchanged.
  data->clickAdProb = 0;
  manager->ShowUI("ui_store");
  manager->CloseUI();
  EXPECT_EQ(native->CountOf("showInteractionAd"), 1u);
}

TEST_F(AdViewTest, PlainRewardOfAVideoAdViewRollsThePopupChoiceAd) {
  data->viewType = 2;  // full-screen
  data->viewAdProb = 100;
  manager->ShowTopUi("ui_crazy");
  // Called directly, this takes the plain reward path; with viewType 2 the ad arrives as
  // playFullScreen, not as showInteractionAd.
  videoView->showAd();
  EXPECT_EQ(native->CountOf("playFullScreen"), 1u);
  manager->CloseTopUI();  // a VideoAdView's close rolls nothing
  EXPECT_EQ(native->CountOf("playFullScreen"), 1u);
  EXPECT_EQ(native->CountOf("showInteractionAd"), 0u);
}

// The mask is built over a translucent image that covers the button, and clicks are sent through
// the harness to see whether they get past it.
TEST(MaskTest, HiddenAtCreationAndBlocksInputWhileShown) {
  Harness h;
  eng::Node* root = h.CreateRoot("root");
  eng::Node* btn = root->CreateChild("Btn");
  btn->size = {200, 100};
  btn->AddComponent<eng::Image>();
  int clicks = 0;
  btn->AddComponent<eng::Button>()->AddListener([&] { ++clicks; });
  eng::Node* cover = root->CreateChild("Mask");
  cover->size = {720, 1280};
  auto* image = cover->AddComponent<eng::Image>();
  image->color = {0, 0, 0, 0.5f};
  cover->AddComponent<eng::InputBlocker>();
  auto* mask = root->AddComponent<Mask>(image);
  EXPECT_FALSE(mask->Showing());
  EXPECT_TRUE(h.Click("root/Btn"));
  mask->ShowMask();
  EXPECT_FALSE(h.Click("root/Btn"));
  mask->HideMask();
  EXPECT_TRUE(h.Click("root/Btn"));
  // Three clicks were tried and the one under the mask was swallowed, which leaves 2.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Mask::Instance(), mask);
}

}  // namespace

namespace {

// Checks the timing of PlayFeedAd against a configured delay of 1.5 s, and that closing is
// idempotent.
TEST(FeedAdTest, BeforeRunsAtOnceAfterRunsAfterTheSettingAndOneCloseFollows) {
  Harness h;
  testing_support::LogCapture log;
  // The delay comes from the Config table, so the row has to be loaded before PlayFeedAd is
  // called.
  TableManager::GetDataFromJson({"Config", R"([{"key": "FeedAdDelaySeconds", "value": "1.5"}])"});
  FakeNative* native = FakeNative::Install();
  auto* sdk = h.CreateRoot("services")->AddComponent<SDKManager>();
  int before = 0, after = 0;
  sdk->PlayFeedAd([&] { ++before; }, [&] { ++after; });
  EXPECT_EQ(before, 1);
  EXPECT_EQ(native->CountOf("showFeedAd"), 1u);
  EXPECT_TRUE(sdk->ShowingFeedAd());
  h.Step(1.45f);
  EXPECT_EQ(after, 0);
  // 1.45 s was still too early; these 0.05 s complete the 1.5 s.
  h.Step(0.05f);
  EXPECT_EQ(after, 1);
  sdk->CloseFeedAd();
  // The second close finds no ad showing and must not reach the native side again.
  sdk->CloseFeedAd();
  EXPECT_EQ(native->CountOf("closeFeedAd"), 1u);
  sdk->UIEvent("ui_sign", "Btn");
  EXPECT_EQ(native->CallsOf("uiEvent")[0].args, (eng::Native::Args{"ui_sign", "Btn"}));
  // The table is static and outlives this test, so the row is removed for the tests that follow.
  TableManager::Clear();
}

}  // namespace
