#pragma once
// Spins of the gold roulette: a number of spins per period of the day (periods start at the hours in
// Hours); some spin numbers need a rewarded video. A period is an instant, its date and start hour:
// the same period of a later day brings new spins, and a clock put back renews nothing.
#include <cstdint>
#include <vector>

#include "foundation/JsonRecord.h"

class PlayerData;
struct RouletteConfig;
enum class ERewardType;

struct RouletteData {
  int32_t TodayCount = 0;            // spins used in the current period
  int32_t LastResetHour = 0;         // start hour of the current period
  std::vector<int32_t> Hours;        // period start hours
  std::vector<int32_t> AdCountList;  // spin numbers that need a video; filled from settings once
  // Local ticks of the current period's start (its date plus LastResetHour); 0 in records written
  // before periods had dates.
  int64_t LastResetTime = 0;

  RouletteData();

  // Spins left in the current period ("RouletteCount" - TodayCount), after moving to a new period
  // when now lies in a later one (which saves the player record).
  int32_t LeaveCount();
  // What LeaveCount would answer, without moving to a new period (a look that changes nothing).
  int32_t SpinsLeft() const;
  // The next spin (TodayCount + 1) needs a video.
  bool IsAdRoulette();

  // The start hour of the period that holds the given local hour (the last entry of Hours <= hour).
  int32_t PeriodOf(int32_t hour) const;
  // Local ticks of the start of the period that holds the local instant `ticks`.
  int64_t PeriodStartOf(int64_t ticks) const;
  // The local instant `now` lies in a later period than the current one.
  bool NewPeriodBegun(int64_t now) const;

  // Starts a spin: draws its prize from the roulette table and counts the spin (saved). nullptr, and
  // no spin taken, when the table has no prize to draw (logged by the draw).
  const RouletteConfig* Spin();
  // Pays a spin's prize when the wheel comes to rest, money reported or gold, and counts the
  // roulette task. Answers what was paid; Unknow (logged) when the prize's type pays nothing.
  static ERewardType Collect(PlayerData& player, const RouletteConfig& prize);
};
JSON_RECORD(RouletteData, TodayCount, LastResetHour, Hours, AdCountList, LastResetTime)
