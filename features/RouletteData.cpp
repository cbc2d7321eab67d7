#include "features/RouletteData.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "foundation/Config.h"

namespace {
int32_t NowHour() { return eng::Clock::ToCivil(eng::Clock::NowLocalTicks()).hour; }
}  // namespace

RouletteData::RouletteData() : Hours{0, 12, 18} { LastResetHour = PeriodOf(NowHour()); }

int32_t RouletteData::PeriodOf(int32_t hour) const {
  // Hours are ascending; before the first start hour of the day the last period of the previous day
  // is still running.
  if (Hours.empty()) return 0;
  int32_t period = Hours.back();
  for (int32_t h : Hours)
    if (h <= hour) period = h;
  return period;
}

int32_t RouletteData::LeaveCount() {
  const int32_t p = PeriodOf(NowHour());
  if (p != LastResetHour) {
    TodayCount = 0;
    LastResetHour = p;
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
