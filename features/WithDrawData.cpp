#include "features/WithDrawData.h"

#include "data/PlayerData.h"
#include "features/WithDrawUtil.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/tables/WithDrawTbl.h"

void WithDrawData::Init() { WithDrawList.clear(); }

const WithDrawLimitItem* WithDrawData::Find(int32_t id) const {
  for (const WithDrawLimitItem& line : WithDrawList)
    if (line.id == id) return &line;
  return nullptr;
}

bool WithDrawData::PassesLowerTiers(int32_t id, int32_t count) const {
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  if (!tbl) return false;
  for (const WithDrawConfig& tier : tbl->list) {
    if (tier.id < id) {
      // A lower tier is used up once it was withdrawn maxCount times; a one-off tier (-1) once it
      // was withdrawn at all. A closed tier (0) never gets a line, so it blocks everything above it.
      const WithDrawLimitItem* line = Find(tier.id);
      if (!line || line->count < tier.maxCount) return false;
    } else if (tier.id == id) {
      const WithDrawLimitItem* line = Find(tier.id);
      if (!line) {
        if (count == 1) return true;
        return false;
      }
      if (count > line->count + 1) return false;
    }
  }
  return true;
}

bool WithDrawData::isCanWithDraw(int32_t id, int32_t count) const {
  const PlayerData* player = PlayerData::Current();
  if (!player) return false;
  return isCanWithDraw(id, count, *player);
}

bool WithDrawData::isCanWithDraw(int32_t id, int32_t count, const PlayerData& player) const {
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  const WithDrawConfig* tier = tbl ? tbl->GetConfig(id) : nullptr;
  // No such tier: nothing can be paid for it (refused like a closed tier).
  if (!tier || tier->maxCount == 0) return false;
  if (!PassesLowerTiers(id, count)) {
    Tips::ShowByKey("withDraw_tips3");
    return false;
  }
  const WithDrawLimitItem* line = Find(id);
  if (line && tier->maxCount <= line->count) {
    Tips::ShowByKey("withdraw_CountNotEnough");
    return false;
  }
  if (player.Money < tier->amount * 10000) {
    Tips::ShowByKey("not_sufficient_funds");
    return false;
  }
  if (player.AdCoin < WithDrawUtil::GetCostAdCoin(id, *this)) {
    Tips::ShowByKey("withdraw_adCoinNotEnough");
    return false;
  }
  const std::vector<int32_t> levels = WithDrawUtil::GetSongArray(id);
  const int32_t at = count - 1;
  // A withdrawal number beyond the level list has no required level: it does not exist.
  if (at >= 0 && at < static_cast<int32_t>(levels.size()) && player.PlayerLevel >= levels[static_cast<size_t>(at)])
    return true;
  Tips::ShowByKey("withdraw_levelNotEnough");
  return false;
}

void WithDrawData::AddWithDraw(int32_t id) {
  for (WithDrawLimitItem& line : WithDrawList) {
    if (line.id == id) {
      line.count += 1;
      return;
    }
  }
  WithDrawList.push_back({id, 1});
}

bool WithDrawData::IsTaken(int32_t drawID) const {
  const int32_t tierId = drawID / 100;
  const int32_t n = drawID % 100;
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  const WithDrawConfig* tier = tbl ? tbl->GetConfig(tierId) : nullptr;
  const WithDrawLimitItem* line = Find(tierId);
  if (!line) return false;
  // A one-off tier has one number, taken with its first line; the others count their numbers.
  if (tier && tier->maxCount == -1) return true;
  return n <= line->count;
}

bool WithDrawData::StillOpen(int32_t drawID) const {
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  const WithDrawConfig* tier = tbl ? tbl->GetConfig(drawID / 100) : nullptr;
  return drawID < 1000 && tier && tier->maxCount != 0 && !IsTaken(drawID);
}

bool WithDrawData::Settle(int32_t drawID, WithDrawOutcome outcome, PlayerData& player) {
  const bool wasPending = PendingId != 0;
  switch (outcome) {
    case WithDrawOutcome::Lost:
      if (PendingId == drawID || IsTaken(drawID)) return false;
      PendingId = drawID;
      return true;
    case WithDrawOutcome::Refused:
      if (PendingId == drawID) PendingId = 0;
      return wasPending && PendingId == 0;
    case WithDrawOutcome::Paid:
      break;
  }
  if (PendingId == drawID) PendingId = 0;
  const int32_t tierId = drawID / 100;
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  const WithDrawConfig* tier = tbl ? tbl->GetConfig(tierId) : nullptr;
  if (!tier || IsTaken(drawID)) return wasPending && PendingId == 0;
  // The balance is compared with the amount as the check does, and the same units are taken.
  player.UseMoney(tier->amount * 10000);
  AddWithDraw(tierId);
  ++player.WithDrawFinishedTimes;
  return true;
}
