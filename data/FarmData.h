#pragma once
// One farm's saved progress (one per farm type in the player record, in type order).
#include <cstdint>
#include <vector>

#include "foundation/JsonRecord.h"

struct FarmData {
  int32_t type = 0;        // farm type, 1-based; the key of the farm in every table
  bool isActive = false;   // open and producing
  int32_t lv = 1;          // level within the current star tier
  int32_t star = 0;        // star tier 0..3
  int32_t aniNum = 0;      // normal animals
  int32_t aniStar = 0;     // star animals
  int64_t activeTime = 0;  // local ticks at which the activation wait ends; 0 = not started

  // Hatches one egg: 1 = a new normal animal, 2 = a normal animal became a star animal, 0 = full.
  int32_t AddEgg();
  // One level up; a starred farm is filled to the new level's counts with every star slot taken.
  void lvUp();
  // Next star tier: back to level 1 with one normal animal.
  void starUp();
  // An activation was started and has not ended yet.
  bool isActiving() const;
  // Keeps the animal counts within the level's row (animalNum in all, at most animalStarNum of them
  // star animals, none below 0), logging what it changed: an edited record asking for thousands of
  // animals would stall the farm that shows them. Run on every loaded record; a level without a row
  // is left alone.
  void CapAnimals();

  // The delivery bonus addPer: star x 0.02 of every farm, added farm by farm.
  static float StarBonus(const std::vector<FarmData>& farms);
};
JSON_RECORD(FarmData, type, isActive, lv, star, aniNum, aniStar, activeTime)
