#pragma once
// Per-tier lists and thresholds of the cash withdrawal, parsed from WithDrawConfig.
#include <cstdint>
#include <map>
#include <vector>

struct WithDrawData;

class WithDrawUtil {
 public:
  // Ad-coin thresholds of withdrawal 1, 2, 3 ... of tier id (costAdCoin); empty when no such tier.
  static std::vector<int32_t> GetCostArray(int32_t id);
  // Required player levels of withdrawal 1, 2, 3 ... of tier id (songCount); empty when no such tier.
  static std::vector<int32_t> GetSongArray(int32_t id);
  // Ad-coin threshold of the next withdrawal of tier id; 0 when no such tier.
  static int32_t GetCostAdCoin(int32_t id);
  static int32_t GetCostAdCoin(int32_t id, const WithDrawData& history);
  // Number (from 1) of the next withdrawal of tier id.
  static int32_t GetWithDrawTimes(int32_t id);
  static int32_t GetWithDrawTimes(int32_t id, const WithDrawData& history);

  // The parsed lists are kept for the whole run; tests that load other tables drop them here.
  static void ClearCache();

 private:
  static std::map<int32_t, std::vector<int32_t>>& costDic();
  static std::map<int32_t, std::vector<int32_t>>& songDic();
};
