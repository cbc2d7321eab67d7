#include "features/WithDrawVideoData.h"

#include <algorithm>

#include "data/PlayerData.h"

void WithDrawVideoData::AddProgress(float ratio) {
  if (Finished) return;
  Progress += ratio;
  if (LeaveCount <= 0) Progress = std::clamp(Progress, 0.0f, 0.99f);
  // A full bar is 100 %: what a video adds beyond that is not kept.
  else Progress = std::min(Progress, 1.0f);
}

void WithDrawVideoData::WithDrawn() {
  LeaveCount -= 1;
  Progress = 0;
  if (LeaveCount < 1) Finished = true;
  PlayerData::SaveCurrent();
}
