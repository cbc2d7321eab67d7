#include "features/WithDrawVideoData.h"

#include <algorithm>

void WithDrawVideoData::AddProgress(float ratio) {
  if (Finished) return;
  Progress += ratio;
  if (LeaveCount <= 0) Progress = std::clamp(Progress, 0.0f, 0.99f);
}
