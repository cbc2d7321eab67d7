// The scripted player's daily features: the buttons of the main page's dock that open them, and
// what the player does once the screen is up. Every tap goes to the screen's own button, so the
// screen's checks (a video first, a cool-down, a spin still turning) apply as they do to a finger.
#include <optional>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/widgets/Button.h"
#include "features/DailyBenefitsItem.h"
#include "features/DailyBenefitsView.h"
#include "features/DayItem.h"
#include "features/RouletteAdCoinsView.h"
#include "features/RouletteView.h"
#include "features/SevenGoalItem.h"
#include "features/SevenGoalType.h"
#include "features/SevenGoalView.h"
#include "features/SignView.h"
#include "features/TaskGridItem.h"
#include "features/TaskTab.h"
#include "features/TaskView.h"
#include "features/WithDrawView.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SignTbl.h"
#include "main/MainPage.h"
#include "sim/SimGame.h"
#include "sim/SimPlayer.h"
#include "ui/UIBase.h"

namespace {

bool Usable(const eng::Button* b) { return b && b->interactable && b->node().ActiveInHierarchy(); }

// A finished task still to collect, on a tab the player can see.
bool TaskToCollect(const PlayerData& p) {
  for (const TaskItemData& t : p.TaskData.Tasks)
    if (t.Finished() && !t.Rewarded) return true;
  return false;
}

bool SevenDayGoalToCollect(PlayerData& p) {
  const int32_t today = p.SevenGoalDatas.NowDay();
  for (int32_t day = 1; day <= today; ++day)
    if (p.ShowSevenDayRedPoint(day)) return true;
  return false;
}

}  // namespace

bool SimPlayer::Looked(double& last, double every, const SimGame& game) const {
  if (game.Now() - last < every) return false;
  last = game.Now();
  return true;
}

bool SimPlayer::Leave(SimGame& game, eng::Button* close) {
  intent_.clear();
  return Usable(close) && game.Tap(close);
}

// ---- moves on the main screen --------------------------------------------------------------------

bool SimPlayer::SignIn(SimGame& game) {
  // A sign-in is a video: a player who watches none never signs.
  if (strategy_ == Strategy::Idle || ads_.kind() == AdPolicy::Kind::Never) return false;
  PlayerData& p = game.player();
  const auto* rows = TableManager::GetTable<SignTbl>();
  if (!p.SignData.CanSignToday() || !rows || p.SignData.SignCount >= static_cast<int32_t>(rows->list.size()))
    return false;
  if (game.data().ADCDTimes() > 0 || !Looked(lastSignLook_, 600, game) || !Decide("sign in")) return false;
  intent_ = "sign";
  return game.Tap(game.page().btnSign);
}

bool SimPlayer::CollectTasks(SimGame& game) {
  if (strategy_ == Strategy::Idle || !TaskToCollect(game.player()) || !Looked(lastTaskLook_, 300, game)) return false;
  intent_ = "tasks";
  return game.Tap(game.page().btnTask);
}

bool SimPlayer::SpinRoulette(SimGame& game) {
  if (strategy_ == Strategy::Idle || game.player().RouletteData.SpinsLeft() <= 0 ||
      !Looked(lastRouletteLook_, 600, game))
    return false;
  intent_ = "spin";
  return game.Tap(game.page().btnRoulette);
}

bool SimPlayer::CollectSevenDayGoals(SimGame& game) {
  if (strategy_ == Strategy::Idle || !Looked(lastSevenLook_, 300, game)) return false;
  PlayerData& p = game.player();
  if (p.SevenGoalDatas.IsEnd || !SevenDayGoalToCollect(p)) return false;
  intent_ = "goals";
  return game.Tap(game.page().btnSeven);
}

bool SimPlayer::TakeDailyBenefits(SimGame& game) {
  if (strategy_ == Strategy::Idle || !Looked(lastDailyLook_, 300, game)) return false;
  const PlayerData& p = game.player();
  const bool freeGold = p.DailyGoldCount > 0 && p.DailyGoldCountDown <= 0;
  const bool videos = ads_.kind() != AdPolicy::Kind::Never;
  if (!freeGold && !videos) return false;
  intent_ = "benefits";
  return game.Tap(game.page().btnDaily);
}

// ---- on the feature screens ----------------------------------------------------------------------

std::optional<bool> SimPlayer::UseFeatureScreen(SimGame& game, UIBase& screen) {
  PlayerData& p = game.player();
  // Too many taps that change nothing: the player leaves.
  const bool tired = tapsHere_ > 20 * kTapsBeforeGivingUp;

  if (auto* sign = dynamic_cast<SignView*>(&screen)) {
    if (!tired && intent_ == "sign" && Usable(sign->SignBtn) && p.SignData.CanSignToday()) {
      intent_ = "signed";
      return game.Tap(sign->SignBtn) && ++tapsHere_;
    }
    if (game.VideoPlaying()) return false;
    return Leave(game, sign->CloseBtn);
  }

  if (auto* tasks = dynamic_cast<TaskView*>(&screen)) {
    if (!tired)
      for (TaskGridItem* row : tasks->Items())
        if (Usable(row->RewardBtn)) return game.Tap(row->RewardBtn) && ++tapsHere_;
    // Another tab holds something to collect: go there.
    if (!tired)
      for (TaskTab* tab : tasks->Tabs)
        if (!tab->Selected() && tab->RedPoint->ActiveInHierarchy() && Usable(tab->Btn))
          return game.Tap(tab->Btn) && ++tapsHere_;
    return Leave(game, tasks->CloseBtn);
  }

  if (auto* wheel = dynamic_cast<RouletteView*>(&screen)) {
    if (wheel->state() != RouletteView::State::Stop || game.VideoPlaying()) return false;  // let it turn
    RouletteData& r = p.RouletteData;
    if (!tired && r.SpinsLeft() > 0 && Usable(wheel->GoBtn)) {
      const bool video = r.IsAdRoulette();
      if (!video || (game.data().ADCDTimes() <= 0 && Decide("roulette"))) return game.Tap(wheel->GoBtn) && ++tapsHere_;
      if (video && game.data().ADCDTimes() > 0 && ads_.kind() != AdPolicy::Kind::Never) return false;
    }
    return Leave(game, wheel->BackBtn);
  }

  if (auto* wheel = dynamic_cast<RouletteAdCoinsView*>(&screen)) {
    if (wheel->state() != RouletteAdCoinsView::State::Stop || game.VideoPlaying()) return false;
    const bool owed = p.WithDrawFinishedRoulette < p.WithDrawFinishedTimes;
    if (!tired && owed && Usable(wheel->GoBtn)) {
      if (game.data().ADCDTimes() > 0) return false;  // every spin is a video
      return game.Tap(wheel->GoBtn) && ++tapsHere_;
    }
    return Leave(game, wheel->BackBtn);
  }

  if (auto* seven = dynamic_cast<SevenGoalView*>(&screen)) {
    if (game.VideoPlaying()) return false;
    if (!tired) {
      for (SevenGoalItem* row : seven->Goals())
        if (Usable(row->CollectBtn)) return game.Tap(row->CollectBtn) && ++tapsHere_;
      for (DayItem* day : seven->DayItems())
        if (day->RedPoint->ActiveInHierarchy() && Usable(day->Btn) && day->day() != seven->ShownDay())
          return game.Tap(day->Btn) && ++tapsHere_;
    }
    return Leave(game, seven->CloseBtn);
  }

  if (auto* daily = dynamic_cast<DailyBenefitsView*>(&screen)) {
    // Its rows come a moment after it opens; the video plays over it.
    if (screenFrames_ < 10 || game.VideoPlaying()) return false;
    if (!tired) {
      if (p.DailyGoldCount > 0 && p.DailyGoldCountDown <= 0 && Usable(daily->FreeGoldBtn))
        return game.Tap(daily->FreeGoldBtn) && ++tapsHere_;
      if (p.BindWeChat)
        for (DailyBenefitsItem* row : daily->Items()) {
          const WithDrawVideoData* d = DailyBenefitsItem::Find(row->config().id);
          if (d && !d->Finished && d->Progress >= 1.0f && Usable(row->WithDrawBtn))
            return game.Tap(row->WithDrawBtn) && ++tapsHere_;
        }
      // A few videos a visit, each after the advert cool-down.
      if (ads_.kind() != AdPolicy::Kind::Never && videosHere_ < 3 && Usable(daily->WatchVideoBtn)) {
        if (game.data().ADCDTimes() > 0) return false;
        ++videosHere_;
        if (Decide("daily benefits")) return game.Tap(daily->WatchVideoBtn) && ++tapsHere_;
      }
    }
    // The close button shows once the feed ad has settled; until then the player waits.
    return Leave(game, daily->CloseBtn);
  }

  if (auto* withdraw = dynamic_cast<WithDrawView*>(&screen)) {
    // The ad-coin spins owed by finished withdrawals, before anything else on the screen.
    const bool owed = p.WithDrawFinishedRoulette < p.WithDrawFinishedTimes;
    if (owed && !tired && screenFrames_ >= 40 && ads_.kind() != AdPolicy::Kind::Never && Usable(withdraw->RouletteBtn))
      return game.Tap(withdraw->RouletteBtn) && ++tapsHere_;
    return std::nullopt;  // the withdrawal itself
  }
  return std::nullopt;
}
