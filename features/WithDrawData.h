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

// How the server's answer to one withdrawal number ended, as the record applies it.
enum class WithDrawOutcome {
  Paid,     // the server paid the number (a repeat is answered the same)
  Refused,  // nothing was paid
  Lost,     // the answer never came or could not be read: the server may have paid
};

struct WithDrawData {
  // At most one line per tier, in the order the tiers were first withdrawn; only ever grows.
  std::vector<WithDrawLimitItem> WithDrawList;
  // A withdrawal number whose answer was lost (0: none). It is asked again, under the same number,
  // when the withdrawal screen next opens, and settled by that answer.
  int32_t PendingId = 0;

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

  // Whether withdrawal number drawID (tier id x 100 + n) has already been taken from the balance.
  bool IsTaken(int32_t drawID) const;
  // Whether the entry drawID can still be taken at all: a tier the withdraw button takes (ids below
  // 10), open, and the entry not taken yet.
  bool StillOpen(int32_t drawID) const;
  // Applies the server's answer to withdrawal number drawID. Paid takes the tier's amount from the
  // balance, counts the withdrawal and owes one roulette spin, once per number: a number already
  // taken changes nothing. Paid and Refused settle a pending number; Lost makes drawID pending.
  // Answers true when the player record changed.
  bool Settle(int32_t drawID, WithDrawOutcome outcome, PlayerData& player);
};
JSON_RECORD(WithDrawData, WithDrawList, PendingId)
