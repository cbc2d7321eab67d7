#include "features/RouletteData.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "features/ETaskType.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/tables/RouletteTbl.h"
#include "main/ERewardTypeExtensions.h"
#include "main/RewardPayer.h"

RouletteData::RouletteData() : Hours{0, 12, 18} {
  // LastResetTime stays 0 here: a record read from a save starts from this one, and 0 is what tells
  // an old save apart. The first period check dates a new record's period.
  LastResetHour = PeriodOf(eng::Clock::ToCivil(eng::Clock::NowLocalTicks()).hour);
}

int32_t RouletteData::PeriodOf(int32_t hour) const {
  // Hours are ascending; before the first start hour of the day the last period of the previous day
  // is still running.
  if (Hours.empty()) return 0;
  int32_t period = Hours.back();
  for (int32_t h : Hours)
    if (h <= hour) period = h;
  return period;
}

int64_t RouletteData::PeriodStartOf(int64_t ticks) const {
  const int64_t midnight = eng::Clock::MidnightTicks(ticks);
  const int32_t hour = eng::Clock::ToCivil(ticks).hour;
  const int32_t period = PeriodOf(hour);
  constexpr int64_t kTicksPerHour = 3600 * eng::Clock::kTicksPerSecond;
  // Before the day's first start hour the previous day's last period is still running.
  const int64_t day = period > hour ? midnight - eng::Clock::kTicksPerDay : midnight;
  return day + period * kTicksPerHour;
}

bool RouletteData::NewPeriodBegun(int64_t now) const {
  // A record from before periods had dates knows its period by the hour only, as it was read then.
  if (LastResetTime == 0) return LastResetHour != PeriodOf(eng::Clock::ToCivil(now).hour);
  // Only a later period renews the spins: a clock put back into an earlier one gives nothing.
  return PeriodStartOf(now) > LastResetTime;
}

int32_t RouletteData::SpinsLeft() const {
  const int32_t used = NewPeriodBegun(eng::Clock::NowLocalTicks()) ? 0 : TodayCount;
  return Config::Get<int32_t>("RouletteCount", 5) - used;
}

int32_t RouletteData::LeaveCount() {
  const int64_t now = eng::Clock::NowLocalTicks();
  if (NewPeriodBegun(now)) {
    TodayCount = 0;
    LastResetHour = PeriodOf(eng::Clock::ToCivil(now).hour);
    LastResetTime = PeriodStartOf(now);
    PlayerData::SaveCurrent();
  } else if (LastResetTime == 0) {
    LastResetTime = PeriodStartOf(now);  // the period the record holds gets its date
    PlayerData::SaveCurrent();
  }
  return Config::Get<int32_t>("RouletteCount", 5) - TodayCount;
}

bool RouletteData::IsAdRoulette() {
  if (AdCountList.empty()) {
    // A damaged piece must not stop the roulette: it is logged and left out (that spin needs no video).
    AdCountList = Config::ToIntList("RouletteAdCountList", Config::Get("RouletteAdCountList", "4,7,10"), std::nullopt);
  }
  return std::find(AdCountList.begin(), AdCountList.end(), TodayCount + 1) != AdCountList.end();
}

const RouletteConfig* RouletteData::Spin() {
  const auto* tbl = TableManager::GetTable<RouletteTbl>();
  // Drawn before the spin is counted: a table without prizes costs no spin.
  const RouletteConfig* drawn = tbl ? tbl->Random() : nullptr;
  if (!drawn) return nullptr;
  TodayCount += 1;
  PlayerData::SaveCurrent();
  return drawn;
}

ERewardType RouletteData::Collect(PlayerData& player, const RouletteConfig& prize) {
  const ERewardType type = ERewardTypeExtensions::Convert2RewardType(prize.rewardType);
  const bool paid = RewardPayer::Pay(player, type, prize.count);
  player.TaskData.AddTaskCount(ETaskType::Roulette, 1);
  // A prize that pays nothing leaves the task count to the next save.
  if (paid) PlayerData::SaveCurrent();
  return paid ? type : ERewardType::Unknow;
}
