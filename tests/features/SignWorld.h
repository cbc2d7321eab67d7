#pragma once
// Test helper: the sign-in calendar in the main scene (FarmWorld), reached as a player does: the main
// page's sign button, the video through the native test double, the reward popup, and starts of the
// game at chosen local times on the same store.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/io/Clock.h"
#include "engine/widgets/Image.h"
#include "features/ESignStatus.h"
#include "features/SignDayItem.h"
#include "features/SignView.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SignTbl.h"
#include "tests/support/FarmWorld.h"

namespace testing_support {

class SignWorld : public FarmWorld {
 protected:
  using S = ESignStatus;
  static constexpr const char* kScreen = "UI/AllUI/ui_sign";
  static constexpr const char* kSignBtn = "UI/AllUI/ui_sign/Panel/SignBtn";
  static constexpr const char* kCloseBtn = "UI/AllUI/ui_sign/Panel/CloseBtn";
  static constexpr const char* kPageSign = "main/MainPage/dock/btnSign";
  static constexpr const char* kReward = "UI/TopUI/ui_reward";

  // The player's first start at that local time (the record as the test left it is kept).
  void Begin(const eng::CivilTime& at = {2026, 12, 22, 10, 0, 0}) {
    eng::Clock::SetNowLocal(at);
    dm_->SavePlayerData();
    dm_->Init();
    Shell();
  }
  // Quits and starts the game again at that later local time, on the same store.
  void StartOn(const eng::CivilTime& at) {
    const int64_t away = eng::Clock::FromCivil(at) - eng::Clock::NowLocalTicks();
    ASSERT_GE(away, 0) << "time runs forward";
    StartAgain(std::chrono::seconds(away / eng::Clock::kTicksPerSecond));
    Shell();
  }
  // Quits and starts the game again at that local time, earlier or later, on the same store.
  void StartAt(const eng::CivilTime& at) {
    eng::Clock::SetNowLocal(at);
    StartAgain(std::chrono::seconds(0));
    Shell();
  }
  void Shell() {
    BuildWithPopups();
    view = dynamic_cast<SignView*>(manager->FindUI("ui_sign"));
    ASSERT_NE(view, nullptr) << "the shell registered no sign-in screen";
    // The offline income of the time away comes first; the player takes it.
    if (manager->CurrentTopUI() && manager->CurrentTopUI()->name() == "ui_offlineincome") {
      WaitFeedAd();
      ASSERT_TRUE(h_->Click(Top("ui_offlineincome") + "CloseBtn"));
      Step(0.05f);
    }
    ASSERT_EQ(manager->CurrentTopUI(), nullptr);
  }

  void OpenCalendar() {
    ASSERT_TRUE(h_->Click(kPageSign));
    Step(0.05f);
    ASSERT_TRUE(h_->IsVisible(kScreen));
  }

  // The sign button, the video and the popup's button (Sure or Close); whether it all went through.
  void SignWith(const std::string& popupButton) {
    const size_t videos = native_->CountOf("playVideoAd");
    ASSERT_TRUE(h_->Click(kSignBtn));
    ASSERT_EQ(native_->CountOf("playVideoAd"), videos + 1);
    EXPECT_EQ(native_->CallsOf("playVideoAd").back().args, (eng::Native::Args{"11"}));
    FinishVideo(true);
    ASSERT_TRUE(h_->IsVisible(kReward));
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Top("ui_reward") + popupButton));
    Step(0.05f);
    ASSERT_FALSE(h_->IsVisible(kReward));
  }

  std::vector<S> Statuses() const {
    std::vector<S> out;
    for (const SignDayItem* d : view->Days())
      if (d->node().activeSelf()) out.push_back(d->status());
    return out;
  }
  // n signed days, then (when canSign) today's, then the rest of a calendar of `rows` days.
  static std::vector<S> Expected(int n, bool canSign, int rows = 31) {
    std::vector<S> out(static_cast<size_t>(rows), S::NextCanSign);
    for (int i = 0; i < n && i < rows; ++i) out[static_cast<size_t>(i)] = S::Signed;
    if (canSign && n < rows) out[static_cast<size_t>(n)] = S::TodayCanSign;
    return out;
  }
  int Count(const std::string& taskId) { return player().TaskData.GetTask(taskId)->Count; }
  const SignConfig& Row(int i) { return TableManager::GetTable<SignTbl>()->list[static_cast<size_t>(i)]; }
  bool SignButtonWorks() {
    const auto* img = h_->Find(kSignBtn)->GetComponent<eng::Image>();
    EXPECT_EQ(img->grey(), !view->SignBtn->interactable) << "the look follows the state";
    return view->SignBtn->interactable;
  }

  SignView* view = nullptr;
};

}  // namespace testing_support
