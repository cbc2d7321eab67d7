/*
 * Keeps the video-reward progress and the free-gold claims in the player record. Table rows are
 * matched to records by id through ProgressOf, which adds what is missing; Progresses and
 * WatchedVideo build on it and save what they changed. The pointers they return reach into the
 * player's own list, so they hold only until that list grows.
 */
#include "features/DailyBenefits.h"

#include "data/PlayerData.h"
#include "farm/ERewardType.h"
#include "features/WithDrawVideoData.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/tables/StoreTbl.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "main/RewardPayer.h"

namespace {
const std::vector<WithDrawVideoConfig>* Rewards() {
  const auto* tbl = TableManager::GetTable<WithDrawVideoTbl>();
  return tbl ? &tbl->list : nullptr;
}
}  // namespace

WithDrawVideoData& DailyBenefits::ProgressOf(PlayerData& player, const WithDrawVideoConfig& config, bool& created) {
  for (WithDrawVideoData& d : player.WithDrawVideoDataList)
    if (d.Id == config.id) return d;
  WithDrawVideoData d;
  d.Id = config.id;
  d.Progress = 0;
  d.Finished = false;
  d.LeaveCount = config.number;
  player.WithDrawVideoDataList.push_back(d);
  created = true;
  // A later push_back may move the list and leave this reference dangling, so callers use it at
  // once or look it up again.
  return player.WithDrawVideoDataList.back();
}

std::vector<WithDrawVideoData*> DailyBenefits::Progresses(PlayerData& player) {
  std::vector<WithDrawVideoData*> shown;
  const auto* rewards = Rewards();
  if (!rewards) return shown;
  bool created = false;
  for (const WithDrawVideoConfig& config : *rewards) ProgressOf(player, config, created);
  // Looked up once the list has stopped growing, so that no answer points into a moved list.
  for (const WithDrawVideoConfig& config : *rewards) shown.push_back(&ProgressOf(player, config, created));
  if (created) PlayerData::SaveCurrent();
  return shown;
}

std::vector<WithDrawVideoData*> DailyBenefits::WatchedVideo(PlayerData& player) {
  const auto* rewards = Rewards();
  if (!rewards) return {};
  bool created = false;
  for (const WithDrawVideoConfig& config : *rewards)
    ProgressOf(player, config, created).AddProgress(Utils::RandomRange(config.randomRatioMin, config.randomRatioMax));
  // Saved here because Progresses saves only when it adds a record, and after the loop above none
  // is missing.
  PlayerData::SaveCurrent();
  return Progresses(player);
}

double DailyBenefits::FreeGold(const PlayerData& player) {
  const StoreConfig* store = TableManager::GetConfig<StoreTbl>(player.storeData.lv);
  // A level without a store row gives 0.
  if (!store) return 0;
  const double gold = store->perIncome;
  return player.hasDoubleProfit() ? gold * 2 : gold;
}

DailyBenefits::FreeGoldClaim DailyBenefits::ClaimFreeGold(PlayerData& player, double coolDown) {
  // The cool-down is tested first, so a player with no claims left still gets CoolingDown while it
  // runs.
  if (player.DailyGoldCountDown > 0) return {FreeGoldClaim::Outcome::CoolingDown};
  if (player.DailyGoldCount < 1) return {FreeGoldClaim::Outcome::NoneLeft};
  player.DailyGoldCountDown = coolDown;
  const double gold = FreeGold(player);
  RewardPayer::Pay(player, ERewardType::Gold, gold);
  player.DailyGoldCount -= 1;
  PlayerData::SaveCurrent();
  return {FreeGoldClaim::Outcome::Paid, gold};
}
