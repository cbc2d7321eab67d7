/*
 * Moves one farm's counts through hatching, levels and star tiers, within the limits of the table
 * row for its type and level. Where that row is missing, the animal counts stay as they are.
 * Nothing here saves the record.
 */
#include "data/FarmData.h"

#include <algorithm>
#include <string>

#include "engine/io/Clock.h"
#include "common/Log.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmTbl.h"

int32_t FarmData::AddEgg() {
  const FarmConfig* row = FarmTbl::GetFarmByTypeAndLv(type, lv);
  if (!row) return 0;  // no row for this level: nothing can hatch
  if (aniNum + aniStar < row->animalNum) {
    aniNum += 1;
    return 1;
  }
  // At capacity the total stays put and a star animal replaces a normal one. With animalNum 10 and
  // animalStarNum 3, an empty farm takes ten eggs, the next three make stars, and the fourteenth
  // returns 0.
  if (aniStar < row->animalStarNum) {
    aniStar += 1;
    aniNum -= 1;
    return 2;
  }
  return 0;
}

void FarmData::lvUp() {
  lv += 1;
  if (star > 0) {
    if (const FarmConfig* row = FarmTbl::GetFarmByTypeAndLv(type, lv)) {
      aniNum = row->animalNum - row->animalStarNum;
      aniStar = row->animalStarNum;
    }
  }
}

void FarmData::starUp() {
  lv = 1;
  aniNum = 1;
  aniStar = 0;
  star += 1;
}

bool FarmData::isActiving() const {
  if (activeTime == 0) return false;
  return Utils::DateDiffSecond(activeTime, eng::Clock::NowLocalTicks()) > 0;
}

void FarmData::CapAnimals() {
  const FarmConfig* row = FarmTbl::GetFarmByTypeAndLv(type, lv);
  if (!row) return;
  const int32_t capacity = std::max(row->animalNum, 0);
  // Stars are fitted first and normal animals get the room left. Bounding the slots by capacity
  // keeps capacity - stars at 0 or more, as std::clamp needs. With capacity 10 and 3 slots, 12
  // normal and 5 star become 7 and 3.
  const int32_t stars = std::clamp(aniStar, 0, std::clamp(row->animalStarNum, 0, capacity));
  const int32_t normal = std::clamp(aniNum, 0, capacity - stars);
  if (stars == aniStar && normal == aniNum) return;
  eng::Log::Error("farm " + std::to_string(type) + " level " + std::to_string(lv) + ": " + std::to_string(aniNum) +
                  " animals and " + std::to_string(aniStar) + " star animals do not fit its " +
                  std::to_string(capacity) + ", kept " + std::to_string(normal) + " and " + std::to_string(stars));
  aniNum = normal;
  aniStar = stars;
}

float FarmData::StarBonus(const std::vector<FarmData>& farms) {
  // Each farm's share is added in turn, as the bonus is defined: 0.02 x (sum of stars) rounds
  // differently in float once several farms carry stars.
  float bonus = 0.0f;
  for (const FarmData& f : farms) bonus += static_cast<float>(f.star) * 0.02f;
  return bonus;
}
