#pragma once
// Test helper: the daily benefits screen in the main scene, opened by the main page's daily button.
// Videos and adverts go through the native test double; withdrawals through the scene's own WeChat
// service, with the platform's token from the native double and a scripted loopback game server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "features/DailyBenefitsItem.h"
#include "features/DailyBenefitsView.h"
#include "services/NetWork.h"
#include "services/WeChatUtil.h"
#include "tests/support/FarmWorld.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/FrameUntil.h"

namespace testing_support {

class DailyBenefitsWorld : public FarmWorld {
 protected:
  static constexpr const char* kScreen = "UI/AllUI/ui_withDrawVideo";
  static constexpr const char* kDaily = "main/MainPage/dock/btnDaily";

  void SetUp() override {
    FarmWorld::SetUp();
    eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
    server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(answerMutex_);
      answerCv_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
      if (answerStatus_ != 0) {
        res.status = answerStatus_;
        return;
      }
      const bool binding = req.path == "/game/bindwechat";
      res.set_content(nlohmann::json{{"status", "success"}, {"msg", binding ? bindAnswer_ : answer_}}.dump(),
                      "text/plain");
    });
  }
  void TearDown() override {
    HoldAnswers(false);
    FarmWorld::TearDown();
  }

  // The main scene with its game-server client.
  void BuildGame() {
    AddNetWork();
    BuildWithPopups(0.5f);
  }
  void AddNetWork() {
    net_ = h_->CreateRoot("network")->AddComponent<NetWork>();
    net_->Url = server_.Base() + "/game/";
    net_->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
  }
  // Quits and starts again on the same store `away` later, back on the main page.
  void Restart(std::chrono::seconds away) {
    HoldAnswers(false);
    StartAgain(away);
    BuildGame();
  }

  // The main page's daily button, then the 0.1 s after which the rows are there.
  void Open() {
    if (!UIManager::Running()) BuildGame();
    ASSERT_TRUE(h_->Click(kDaily));
    Step(DailyBenefitsView::BuildDelaySeconds + 0.05f);
    ASSERT_EQ(CurrentScreen(), "ui_withDrawVideo");
  }
  void Close() {
    WaitFeedAd();
    ASSERT_TRUE(h_->Click(Path("CloseBtn")));
    Step(0.05f);
  }
  std::string CurrentScreen() {
    const UIBase* ui = manager->CurrentUI();
    return ui ? ui->name() : "";
  }
  DailyBenefitsView& view() { return *dynamic_cast<DailyBenefitsView*>(manager->FindUI("ui_withDrawVideo")); }
  static std::string Path(const std::string& part) { return std::string(kScreen) + "/Panel/" + part; }

  // The row of a reward and its record in the live player record.
  DailyBenefitsItem& Row(int32_t id) {
    for (DailyBenefitsItem* item : view().Items())
      if (item->config().id == id) return *item;
    ADD_FAILURE() << "no row for reward " << id;
    return *view().Items().front();
  }
  WithDrawVideoData Record(int32_t id) { return RecordIn(player(), id); }
  static WithDrawVideoData RecordIn(const PlayerData& p, int32_t id) {
    for (const WithDrawVideoData& d : p.WithDrawVideoDataList)
      if (d.Id == id) return d;
    ADD_FAILURE() << "no progress record " << id;
    return {};
  }
  // Taps a widget of a row where the player sees it, through the real pointer path; whether the tap
  // reached it (not when hidden, covered or greyed).
  bool TapRow(eng::Node& widget) {
    if (!widget.ActiveInHierarchy()) return false;
    const eng::Vec3 p = widget.WorldPosition();
    h_->input().dispatcher().ClearLastClicked();
    h_->Tap({p.x, p.y});
    const bool reached = h_->input().dispatcher().lastClicked() == &widget;
    Step(0.05f);
    return reached;
  }
  bool TapWithdraw(int32_t id) {
    tips.clear();
    return TapRow(Row(id).WithDrawBtn->node());
  }
  // One rewarded video from the watch-video button, watched to the end, then the ad cool-down.
  void WatchVideo(bool watched = true) {
    tips.clear();
    ASSERT_TRUE(h_->Click(Path("WatchVideoBtn")));
    FinishVideo(watched);
    if (watched) log_->ExpectError("id:addadcount");  // the video is reported to the game server
    WaitAdCoolDown();
  }
  bool ClaimGold() {
    tips.clear();
    const bool reached = h_->Click(Path("FreeGold/FreeGoldBtn"));
    Step(0.05f);
    return reached;
  }

  // The platform's answers, delivered between frames as the engine does.
  void Token(const std::string& token) {
    eng::Native::Current().Post("GetDrawTokenBack", token);
    Frame();
  }
  void WeChatLogin(const std::string& code) {
    eng::Native::Current().Post("WLoginCallBack", code);
    Frame();
  }
  // The game server's payload for later withdrawals (with the player's own ad counts) and bindings.
  void ServerPays(bool success) {
    std::lock_guard<std::mutex> lock(answerMutex_);
    answer_ =
        nlohmann::json{{"success", success}, {"adCoin", player().AdCoin}, {"adCount", player().TotalADCount}}.dump();
    bindAnswer_ = R"({"success":true})";
    answerStatus_ = 0;
  }
  // Every later request is answered with this HTTP status and no body.
  void ServerFailsWith(int httpStatus) {
    std::lock_guard<std::mutex> lock(answerMutex_);
    answerStatus_ = httpStatus;
  }
  // Requests reach the server, which answers only once no longer held.
  void HoldAnswers(bool hold) {
    {
      std::lock_guard<std::mutex> lock(answerMutex_);
      holding_ = hold;
    }
    answerCv_.notify_all();
  }
  bool Until(const std::function<bool()>& pred) {
    return FrameUntil([this] { Frame(); }, pred);
  }
  bool Answered() {
    return Until([this] { return net_->PendingCount() == 0; });
  }
  // The withdrawal numbers the server was asked to pay, in order.
  std::vector<std::string> SentWithdrawals() {
    std::vector<std::string> ids;
    for (const auto& seen : server_.seen())
      if (seen.path == "/game/withdraw_token") ids.push_back(nlohmann::json::parse(seen.body).at("withdrawId"));
    return ids;
  }
  // A withdrawal from the row's button through to the server's answer.
  void Withdraw(int32_t id, const std::string& token = "tok") {
    ASSERT_TRUE(TapWithdraw(id));
    ASSERT_TRUE(WeChatUtil::Instance()->Pending()) << "no withdrawal started for reward " << id;
    Token(token);
    ASSERT_TRUE(Answered());
    Step(0.05f);
    log_->ExpectError("id:withdraw_token");
  }

  static std::string L(const std::string& key) { return LocalizationManager::Lookup(key); }

  services_test::ScriptServer server_;
  NetWork* net_ = nullptr;
  std::mutex answerMutex_;
  std::condition_variable answerCv_;
  bool holding_ = false;
  std::string answer_;
  std::string bindAnswer_ = R"({"success":true})";
  int answerStatus_ = 0;
};

}  // namespace testing_support
