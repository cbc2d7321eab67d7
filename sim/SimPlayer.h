#pragma once
// A scripted player. Each frame it looks at the screen and taps what its habits say, through the
// pointer routing (the same code a finger reaches): it answers the popup on top (the video choice
// when its advert policy says so, else the plain choice or the close button), uses the screen it
// opened (buys on it or closes it), and on the main screen goes through its moves in order until one
// taps: raise the level, open or hurry a farm, hatch an egg, tap bubbles, vehicles and the flying red
// packet (tapper), ask for double profit, withdraw, buy an upgrade.
//
// A feature screen is one more move (the button that opens it and what to do when it is up) in
// Moves() plus its entry in UseScreen; the daily features' moves live in SimPlayerFeatures.cpp: sign
// in (a video), collect tasks, spin the gold roulette, collect seven-day goals, take the daily
// benefits' free gold and videos, and the ad-coin spins owed after withdrawals. The idle player
// uses none of them.
//
// Strategies: idle opens the game four times a day for three minutes and buys nothing; casual plays
// ten-minute sessions seven times a day and buys the cheapest affordable upgrade; greedy plays all
// the time and saves for the upgrade with the best payback; tapper is greedy and also taps, at most
// once a second, what the screen offers for a tap.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/AdPolicy.h"
#include "sim/Purchase.h"

class SimGame;
class UIBase;
class PlayerData;
namespace eng {
class Node;
class Button;
}  // namespace eng

class SimPlayer {
 public:
  enum class Strategy { Idle, Casual, Greedy, Tapper };
  static std::optional<Strategy> Parse(const std::string& name);
  static const char* Name(Strategy s);

  SimPlayer(Strategy strategy, AdPolicy ads);

  // Whether the player has the game open at t (seconds since the start, which is 08:00 of day 1);
  // when not, the seconds until they come back.
  bool Plays(double t) const;
  double UntilNextSession(double t) const;

  // One look at the screen: queues at most one tap for the next frame; whether it tapped.
  bool Act(SimGame& game);
  // Game time until the next thing this player waits for that the screen can tell in advance (an
  // egg getting ready); a long frame must not step over it.
  double UntilNextChance(SimGame& game) const;
  // The part of a reward landing at t that the video brought: a video finished in the last few
  // seconds and the player has not tapped for anything else since (its reward lands then, some of
  // it after a flight); the video's reward is a multiple of the plain one, whose part is not the
  // video's. 0 outside such a moment.
  double VideoShare(double t) const { return t < videoRewardUntil_ ? videoShare_ : 0.0; }

  Strategy strategy() const { return strategy_; }
  const AdPolicy& ads() const { return ads_; }

 private:
  struct Move {
    const char* name;
    std::function<bool(SimPlayer&, SimGame&)> tap;  // true when it queued a tap
  };
  static const std::vector<Move>& Moves();

  bool AnswerPopup(SimGame& game, UIBase& popup);
  bool UseScreen(SimGame& game, UIBase& screen);
  bool RaiseLevel(SimGame& game);
  bool OpenFarm(SimGame& game);
  bool HatchEgg(SimGame& game);
  bool TapBonuses(SimGame& game);
  bool AskDoubleProfit(SimGame& game);
  bool Withdraw(SimGame& game);
  bool Buy(SimGame& game);
  // The daily features (SimPlayerFeatures.cpp).
  bool SignIn(SimGame& game);
  bool CollectTasks(SimGame& game);
  bool SpinRoulette(SimGame& game);
  bool CollectSevenDayGoals(SimGame& game);
  bool TakeDailyBenefits(SimGame& game);
  // What the player does on a feature screen; nullopt when the screen is not one of them.
  std::optional<bool> UseFeatureScreen(SimGame& game, UIBase& screen);
  // Taps `close` (or waits while it is hidden: some screens show it once their feed ad settled).
  bool Leave(SimGame& game, eng::Button* close);
  bool Looked(double& last, double every, const SimGame& game) const;

  // Taps a button on the farm column, scrolling it into view first.
  bool TapInColumn(SimGame& game, eng::Button* button);
  static constexpr float kColumnMiddle = -130;  // world height of the column's clear middle
  eng::Button* draggedFor_ = nullptr;           // the column was dragged to bring it into sight, at that frame
  int64_t draggedAt_ = -1;
  const eng::Button* notDraggable_ = nullptr;  // a drag left it out of the middle, at that height
  float notDraggableY_ = 0;
  bool Decide(const std::string& offer);
  // The part of a popup's video reward that the plain choice would not have paid.
  static double VideoPartOf(const std::string& popup);
  // The highest withdrawal tier the player can take now (0: none).
  static int WithdrawableTier(const PlayerData& p);
  std::optional<Purchase> Choice(SimGame& game);
  // Purchases::Offered, worked out again only when what it reads has changed.
  const std::vector<Purchase>& Offered(SimGame& game);

  Strategy strategy_;
  AdPolicy ads_;
  bool videoWasPlaying_ = false;
  double videoRewardUntil_ = -1;
  double videoShare_ = 1.0, nextVideoShare_ = 1.0;
  const UIBase* decidedFor_ = nullptr;  // the popup whose offer was decided
  int decidedOpening_ = -1;
  bool decision_ = false;
  std::string intent_;  // what the open screen was opened for
  int intentFarm_ = 0;
  double lastBonusTap_ = -1e9, lastWithdrawLook_ = -1e9, lastDoubleAsk_ = -1e9;
  double lastSignLook_ = -1e9, lastTaskLook_ = -1e9, lastRouletteLook_ = -1e9, lastSevenLook_ = -1e9,
         lastDailyLook_ = -1e9;
  int videosHere_ = 0;  // videos watched on the feature screen that is up
  int screenFrames_ = 0;
  static constexpr int kTapsBeforeGivingUp = 3;
  int tapsHere_ = 0;  // taps on the popup or screen that is up
  std::vector<double> offeredKey_;
  std::vector<Purchase> offered_;
};
