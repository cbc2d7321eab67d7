#pragma once
// Progress of one withdraw-video reward of the daily benefits screen (one per WithDrawVideoConfig row).
#include <cstdint>

#include "foundation/JsonRecord.h"

struct WithDrawVideoData {
  int32_t Id = 0;          // WithDrawVideoConfig id
  float Progress = 0.0f;   // ratio 0..1
  bool Finished = false;   // the reward was taken
  int32_t LeaveCount = 0;  // withdrawals left

  // Adds ratio unless finished, up to a full 1. While nothing is left to withdraw the progress stays
  // within 0..0.99, so a reward that cannot be paid never shows as complete.
  void AddProgress(float ratio);
  // A withdrawal of this reward was paid: a chance is used and the progress starts again; the last
  // chance finishes the reward. The record is saved.
  void WithDrawn();
};
JSON_RECORD(WithDrawVideoData, Id, Progress, Finished, LeaveCount)
