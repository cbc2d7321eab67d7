#pragma once
// The player's cash-withdrawal history, and the small records that belong to it: one history line per
// tier (WithDrawLimitItem) and the claim state of a seven-day withdrawal item (WithDrawInfo).
#include <cstdint>
#include <vector>

#include "foundation/JsonRecord.h"

class PlayerData;

struct WithDrawLimitItem {
  int32_t id = 0;     // tier id (WithDrawConfig::id)
  int32_t count = 0;  // successful withdrawals of that tier
};
JSON_RECORD(WithDrawLimitItem, id, count)

struct WithDrawInfo {
  int32_t Id = 0;      // seven-day withdrawal item id
  int32_t Status = 0;  // 0 not claimed, 2 claimed

  WithDrawInfo() = default;
  WithDrawInfo(int32_t mId, int32_t mstatus) : Id(mId), Status(mstatus) {}
};
JSON_RECORD(WithDrawInfo, Id, Status)

struct WithDrawData {
  // At most one line per tier, in the order the tiers were first withdrawn; only ever grows.
  std::vector<WithDrawLimitItem> WithDrawList;

  void Init();

  // The history line of a tier, or nullptr when it was never withdrawn.
  const WithDrawLimitItem* Find(int32_t id) const;

  // Whether withdrawal number `count` (from 1) of tier `id` may be taken by the player of the save
  // store; when not, the reason is shown as a tip (except for a closed tier, refused silently).
  bool isCanWithDraw(int32_t id, int32_t count) const;
  // The same check against a given player record (whose WithDrawData is this one).
  bool isCanWithDraw(int32_t id, int32_t count, const PlayerData& player) const;

  // The lower-tier rule alone: true when every lower tier is used up and the earlier withdrawals of
  // this tier were taken. No tip.
  bool PassesLowerTiers(int32_t id, int32_t count) const;

  // Records one successful withdrawal of tier id.
  void AddWithDraw(int32_t id);
};
JSON_RECORD(WithDrawData, WithDrawList)
