/*
 * Turns the player's record into events and income figures by holding the state last seen against
 * the present one. Opened has to come before the frames of a session, because it sets the clock
 * and the baseline that AfterFrame measures from. AfterFrame then books the gold, reports the
 * progress, moves the baseline on and takes a sample once the current window is full. Sample can
 * also be called directly, with the game open or closed.
 */
#include "sim/Journal.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "farm/GoodsObj.h"
#include "foundation/tables/FarmTbl.h"
#include "sim/SimGame.h"

Journal::Seen Journal::Look(SimGame& game) const {
  const PlayerData& p = game.player();
  Seen s;
  s.level = p.PlayerLevel;
  s.store = p.storeData.lv;
  s.withdrawals = p.WithDrawFinishedTimes;
  s.gold = p.Gold;
  s.exp = p.Exp;
  // Closed farms are left out, so a farm that opens later is missing from the old state and
  // Compare reports it as new.
  for (const FarmData& f : p.farms)
    if (f.isActive) s.farms[f.type] = {f.lv, f.star};
  for (const WithDrawLimitItem& w : p.WithDrawData.WithDrawList) s.tiers[w.id] = w.count;
  s.signs = p.SignData.SignCount;
  for (const TaskItemData& task : p.TaskData.Tasks) s.tasks += task.Rewarded ? 1 : 0;
  // Status 2 alone counts here, while Sample's goalsDone also takes status 1.
  for (const SevenGoalItemData& goal : p.SevenGoalDatas.Goals) s.goals += goal.Status == 2 ? 1 : 0;
  s.spins = p.RouletteData.TodayCount;
  s.adCoinSpins = p.WithDrawFinishedRoulette;
  return s;
}

void Journal::Compare(const Seen& now, double t) {
  // The first opening has no earlier state, so what the record already holds gives no events.
  if (!haveSeen_) return;
  // One event for each level passed: going from 3 to 5 adds 4 and 5.
  for (int lv = seen_.level + 1; lv <= now.level; ++lv) Add(t, "level", lv, 0);
  for (int lv = seen_.store + 1; lv <= now.store; ++lv) Add(t, "store", lv, 0);
  for (const auto& [type, lvStar] : now.farms) {
    const auto before = seen_.farms.find(type);
    if (before == seen_.farms.end()) {
      Add(t, "farm", type, type);
      continue;
    }
    // A higher star takes precedence, so a level change in the same comparison adds no event of
    // its own.
    if (lvStar.second > before->second.second) Add(t, "star", lvStar.second, type);
    else if (lvStar.first > before->second.first) Add(t, "farmLevel", lvStar.first, type);
  }
  // Counts that go back to 0 (a new month's calendar, a new day's tasks, a new roulette period)
  // report only what was added since.
  const auto more = [&](int before, int after, const char* kind) {
    for (int n = before + 1; n <= after; ++n) Add(t, kind, n, 0);
  };
  more(seen_.signs, now.signs, "sign");
  more(seen_.tasks, now.tasks, "task");
  more(seen_.goals, now.goals, "goal");
  more(seen_.spins, now.spins, "spin");
  more(seen_.adCoinSpins, now.adCoinSpins, "adCoinSpin");
  for (const auto& [tier, count] : now.tiers) {
    const auto before = seen_.tiers.find(tier);
    // A tier not seen before counts from 0; a count going from 1 to 3 adds two events, both
    // carrying the tier as value.
    for (int n = before == seen_.tiers.end() ? 0 : before->second; n < count; ++n) Add(t, "withdraw", tier, 0);
  }
}

void Journal::Add(double t, const char* kind, int value, int farm) {
  events_.push_back({t, played_, kind, value, farm});
}

void Journal::Opened(SimGame& game) {
  lastFrameAt_ = game.Now();
  windowStart_ = game.Now();
  windowDelivered_ = 0;
  const Seen now = Look(game);
  // Compared before the baseline is replaced, so progress made between two sessions still gets its
  // events.
  Compare(now, game.Now());
  seen_ = now;
  haveSeen_ = true;
}

void Journal::AfterFrame(SimGame& game, double videoShare) {
  // Opened moved lastFrameAt_ to the opening time, which keeps the time the game was closed out of
  // played_.
  played_ += game.Now() - lastFrameAt_;
  lastFrameAt_ = game.Now();
  const Seen now = Look(game);
  // Experience grows by exactly the delivery gold; a level-up sets it back to 0 first.
  const double delivered = std::max(0.0, now.level != seen_.level ? now.exp : now.exp - seen_.exp);
  // With 130 more gold and 100 delivered the bonus is 30; if 200 was also spent it is -170, and
  // earned_ grows by the 100 delivered.
  const double bonus = (now.gold - seen_.gold) - delivered;  // negative when the player bought something
  earned_ += delivered + std::max(0.0, bonus);
  windowDelivered_ += delivered;
  if (bonus > 0) adEarned_ += bonus * videoShare;
  // Double profit makes half of a delivery the video's doing: 100 delivered adds 50.
  if (game.player().hasDoubleProfit()) adEarned_ += delivered / 2;
  Compare(now, game.Now());
  seen_ = now;
  // A sample a minute for the first two hours played, then one every five minutes.
  if (game.Now() - windowStart_ >= (played_ < 7200 ? 60.0 : 300.0)) {
    // Scaled to a minute whatever the window's length: 1500 gold over 300 seconds gives 300. It
    // must be set before Sample, which copies it.
    lastIncomePerMin_ = windowDelivered_ * 60.0 / (game.Now() - windowStart_);
    windowStart_ = game.Now();
    windowDelivered_ = 0;
    Sample(game);
  }
}

void Journal::Sample(SimGame& game) {
  SimSample s;
  s.t = game.Now();
  s.played = played_;
  s.open = game.open();
  s.earned = earned_;
  s.adEarned = adEarned_;
  if (!game.open()) {
    // Closed: the record as stored; nothing runs.
    if (!samples_.empty()) {
      // The last sample supplies the state; the time fields are then set anew and the running
      // figures, income and belt, are zeroed.
      s = samples_.back();
      s.t = game.Now();
      s.played = played_;
      s.open = false;
      s.incomePerMin = 0;
      s.goodsOnBelt = 0;
    }
    samples_.push_back(s);
    windowStart_ = game.Now();
    windowDelivered_ = 0;
    return;
  }
  const PlayerData& p = game.player();
  s.gold = p.Gold;
  s.money = p.Money;
  s.exp = p.Exp;
  s.level = p.PlayerLevel;
  s.incomePerMin = lastIncomePerMin_;
  s.storeLevel = p.storeData.lv;
  s.videos = p.TotalADCount;
  s.withdrawals = p.WithDrawFinishedTimes;
  s.adCoins = p.AdCoin;
  for (const TaskItemData& task : p.TaskData.Tasks) s.tasksDone += task.Finished() ? 1 : 0;
  for (const SevenGoalItemData& goal : p.SevenGoalDatas.Goals) s.goalsDone += goal.Status >= 1 ? 1 : 0;
  for (const FarmData& f : p.farms) {
    if (!f.isActive) continue;
    ++s.farmsOpen;
    s.stars += f.star;
    FarmSample fs;
    fs.type = f.type;
    fs.lv = f.lv;
    fs.star = f.star;
    fs.animals = f.aniNum + f.aniStar;
    // Without a table row for this type and level the capacity stays 0.
    if (const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(f.type, f.lv)) fs.capacity = row->animalNum;
    fs.production = FarmUtil::GetIncomeSpeed(f);
    s.production += fs.production;
    s.farms.push_back(fs);
  }
  const DataManager& dm = game.data();
  const FarmScene& farms = game.farms();
  // One load per car delay: 50 goods every 2 seconds is 25 per second. A delay of 0 gives 0
  // instead of a division by zero.
  s.throughput = farms.carDelay > 0 ? dm.storeOnce / farms.carDelay : 0;
  s.stock = p.storeData.storeValue;
  s.storeLimit = dm.storeLimit;
  for (const GoodsObj* g : farms.sortGoods) s.goodsOnBelt += g->node().activeSelf() ? 1 : 0;
  samples_.push_back(s);
  lastIncomePerMin_ = s.incomePerMin;
}
