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
