/*
 * Each call changes the tutorial state in the record first and saves straight after.
 */
#include "farm/GuideProgress.h"

#include "data/PlayerData.h"

void GuideProgress::Reach(PlayerData& player, int32_t step) {
  player.GuideStep = step;
  PlayerData::SaveCurrent();
}

void GuideProgress::End(PlayerData& player) {
  player.InGuide = false;
  PlayerData::SaveCurrent();
}
