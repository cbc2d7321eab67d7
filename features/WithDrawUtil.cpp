#include "features/WithDrawUtil.h"

#include <string>

#include "data/PlayerData.h"
#include "common/Log.h"
#include "features/WithDrawData.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/tables/WithDrawTbl.h"

namespace {

const WithDrawConfig* Tier(int32_t id) {
  const auto* tbl = TableManager::GetTable<WithDrawTbl>();
  return tbl ? tbl->GetConfig(id) : nullptr;
}

// "3,5,10" -> {3, 5, 10}. A piece that is not a number is a table fault: it is logged and read as 0,
// so the tier still lists its withdrawals (and a 0 threshold or level is never a hidden block).
std::vector<int32_t> ParseList(int32_t id, const std::string& text) {
  return Config::ToIntList("WithDraw " + std::to_string(id), text, 0);
}

const std::vector<int32_t>& Cached(std::map<int32_t, std::vector<int32_t>>& cache, int32_t id,
                                   const std::string& text) {
  auto it = cache.find(id);
  if (it == cache.end()) it = cache.emplace(id, ParseList(id, text)).first;
  return it->second;
}

const WithDrawData* History() {
  const PlayerData* player = PlayerData::Current();
  return player ? &player->WithDrawData : nullptr;
}

}  // namespace

std::map<int32_t, std::vector<int32_t>>& WithDrawUtil::costDic() {
  static std::map<int32_t, std::vector<int32_t>> d;
  return d;
}
std::map<int32_t, std::vector<int32_t>>& WithDrawUtil::songDic() {
  static std::map<int32_t, std::vector<int32_t>> d;
  return d;
}

void WithDrawUtil::ClearCache() {
  costDic().clear();
  songDic().clear();
}

std::vector<int32_t> WithDrawUtil::GetCostArray(int32_t id) {
  const WithDrawConfig* tier = Tier(id);
  if (!tier) return {};
  return Cached(costDic(), id, tier->costAdCoin);
}

std::vector<int32_t> WithDrawUtil::GetSongArray(int32_t id) {
  const WithDrawConfig* tier = Tier(id);
  if (!tier) return {};
  return Cached(songDic(), id, tier->songCount);
}

int32_t WithDrawUtil::GetCostAdCoin(int32_t id) {
  const WithDrawData* history = History();
  return GetCostAdCoin(id, history ? *history : WithDrawData{});
}

int32_t WithDrawUtil::GetCostAdCoin(int32_t id, const WithDrawData& history) {
  const WithDrawConfig* tier = Tier(id);
  if (!tier) return 0;
  if (tier->maxCount == -1) {
    try {
      return Config::ToInt("WithDraw " + std::to_string(id), tier->costAdCoin);
    } catch (const std::exception& e) {
      eng::Log::Error(e.what());
      return 0;
    }
  }
  const std::vector<int32_t> costs = GetCostArray(id);
  const WithDrawLimitItem* line = history.Find(id);
  const size_t at = line ? static_cast<size_t>(line->count) : 0;
  // Past the end of the list there is no further withdrawal of this tier; the count check refuses
  // it before the threshold matters, so answer the last threshold instead of reading past the end.
  if (costs.empty()) return 0;
  return at < costs.size() ? costs[at] : costs.back();
}

int32_t WithDrawUtil::GetWithDrawTimes(int32_t id) {
  const WithDrawData* history = History();
  return GetWithDrawTimes(id, history ? *history : WithDrawData{});
}

int32_t WithDrawUtil::GetWithDrawTimes(int32_t id, const WithDrawData& history) {
  const WithDrawConfig* tier = Tier(id);
  if (!tier || tier->maxCount == -1) return 1;
  const WithDrawLimitItem* line = history.Find(id);
  return line ? line->count + 1 : 1;
}
