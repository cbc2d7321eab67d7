#pragma once
// The single saved record of one player. The save store (DataManager) owns it, loads it, runs its
// daily refresh at every load and saves it after every change. The JSON keys of the saved form are
// the field names, in declaration order; keep that order, it is the stored format. A key absent from
// an older record leaves its field at the default below, so the defaults are zero values (a new
// player's values are set by CreatePlayerData); the level keeps 1, as level 0 has no table row.
// Balances and accumulated times are doubles: a float total already loses part of a delivery's gold
// from about 3e8 on and stops counting frames at 2^19 s online. Records written with floats (in their
// shortest form) read as before, and what is written stays a plain JSON number.
#include <cstdint>
#include <string>
#include <vector>

#include "data/FarmData.h"
#include "data/StoreData.h"
#include "features/AdCoinPrize.h"
#include "features/RouletteData.h"
#include "features/SevenGoalData.h"
#include "features/SignData.h"
#include "features/TaskData.h"
#include "features/WithDrawData.h"
#include "features/WithDrawVideoData.h"
#include "foundation/JsonRecord.h"

class PlayerData {
 public:
  bool IsNewPlayer = false;
  double Exp = 0.0;
  int32_t PlayerLevel = 1;
  std::string Id;
  std::string NickName;
  std::string HeadName;
  double Money = 0.0;  // red-packet units, 10000 = 1 yuan
  double Gold = 0.0;
  StoreData storeData;
  std::vector<FarmData> farms;
  double DailyGoldCountDown = 0.0;  // seconds
  int32_t DailyGoldCount = 0;
  double TodayOnlineTime = 0.0;  // seconds
  double TotalOnlineTime = 0.0;  // seconds
  int32_t OfflineIncomDoubleCount = 0;
  int64_t OfflineTime = 0;       // seconds away, added up at each load until the main page offers them
  int64_t DoubleProfitTime = 0;  // local ticks at which double profit ends; 0 = never granted
  int32_t DoubleProfitCount = 0;
  std::string LoginDateTime;  // "yyyy-MM-dd HH:mm:ss" of the first start of the current day
  int32_t WithDrawFinishedTimes = 0;
  int32_t WithDrawFinishedRoulette = 0;
  std::vector<WithDrawVideoData> WithDrawVideoDataList;
  SevenGoalData SevenGoalDatas;
  ::TaskData TaskData;
  ::RouletteData RouletteData;
  ::SignData SignData;
  ::WithDrawData WithDrawData;
  bool InGuide = false;
  int32_t GuideStep = 0;
  std::string GUID;
  bool BindWeChat = false;
  int32_t TotalADCount = 0;
  int32_t DailyAdCoin = 0;
  std::string OpenId;
  std::string UserId;
  int64_t EndTime = 0;  // local ticks of the last save
  int32_t AdCoin = 0;
  int32_t AdConut = 0;
  int32_t loginNum = 0;
  int32_t videoNum = 0;
  // Ad-coin roulette prizes already in AdCoin that the game server has not confirmed, oldest first.
  std::vector<AdCoinPrize> AdCoinPrizePending;
  // Local ticks of the latest instant the game has seen (kept with every save; a record written
  // before it existed starts from its EndTime). A clock that reads earlier pays nothing for time at
  // or before it and takes nothing already earned: see Present().
  int64_t LatestTime = 0;

  // Most ad coins a player earns from videos in one day.
  static constexpr int32_t kDailyAdCoinLimit = 50;

  // A new record with the values of a new player (registers its GUID with the platform bridge).
  static PlayerData CreatePlayerData();
  // Completes a new record: withdrawal history, sign-in, seven-day event, farms, daily gold count.
  void Init();
  void initFarm();
  // The first-start-of-the-day resets; run by the save store after every load.
  void DailyRefresh();
  // The resets of a new day (daily tasks, ad coins, daily counts, the sign-in month) when today is
  // later than the day last refreshed; whether they ran. Also run when local midnight passes while
  // the game is open.
  bool NewDayRefresh();
  // LoginDateTime as local ticks. A text that does not parse (a damaged record) counts as long ago,
  // so the day starts afresh instead of the whole record being lost.
  int64_t getLoginDataTime() const;
  void setLoginDataTime(int64_t localTicks);
  // Per frame: the online-time counters and the latest instant seen.
  void UpdateTime(float deltaTime);

  // The game's "now" for anything paid by elapsed time: the later of the clock and the latest instant
  // seen, so it never goes back. While the clock reads earlier than that instant (set back), the
  // latest instant moves on with the frames' time instead, so a running timer still runs out.
  int64_t Present() const;
  // Notes the clock's reading as seen when it is later than the latest instant (saves and loads).
  void SeeNow();
  // Whole seconds from the last moment this record was in play (its last save or the latest
  // instant seen, whichever is later) to now; 0 or less when the clock reads earlier.
  int64_t SecondsAway() const;

  // Currencies and level.
  double AddMoney(double amount);
  double UseMoney(double amount);
  void AddGold(double gold);
  void UseGold(double gold);
  void AddExp(double exp);
  void AddAdCount();
  // An ad-coin roulette prize: added to AdCoin at once and kept pending until the server confirms it.
  void WinAdCoinPrize(int32_t spin, int32_t adCoin);
  // The server paid spin `spin` and now counts serverAdCoin: the prize is no longer pending, and
  // AdCoin is the server's count plus the prizes still pending.
  void ConfirmAdCoinPrize(int32_t spin, int32_t serverAdCoin);
  // The server's count from any answer (login, sync, withdrawal): AdCoin is it plus the prizes the
  // server has not confirmed yet, which it does not know of.
  void TakeServerAdCoin(int32_t serverAdCoin);

  // Farms.
  FarmData* GetFarmData(int32_t type);
  const FarmData* GetFarmData(int32_t type) const;
  void FarmUp(int32_t type);
  void FarmStarUp(int32_t type);
  void FarmEnterActive(int32_t type);
  void FarmActive(int32_t type);
  void checkFarm();
  float checkGoldPer() const;

  // Double profit.
  int64_t DoubleProfitTimeLeft() const;
  bool hasDoubleProfit() const;
  void AddDoubleProfit();

  // Some goal of that seven-day event day can be collected.
  bool ShowSevenDayRedPoint(int32_t day) const;

  // The record the save store holds (nullptr before it loaded one), and saving it: the feature
  // records that save after a change (task counts, roulette periods) go through these. Inside a
  // frame SaveCurrent only marks the record, which is written once, at the frame's end.
  static PlayerData* Current();
  static void SaveCurrent();
};
JSON_RECORD(PlayerData, IsNewPlayer, Exp, PlayerLevel, Id, NickName, HeadName, Money, Gold, storeData, farms,
            DailyGoldCountDown, DailyGoldCount, TodayOnlineTime, TotalOnlineTime, OfflineIncomDoubleCount, OfflineTime,
            DoubleProfitTime, DoubleProfitCount, LoginDateTime, WithDrawFinishedTimes, WithDrawFinishedRoulette,
            WithDrawVideoDataList, SevenGoalDatas, TaskData, RouletteData, SignData, WithDrawData, InGuide, GuideStep,
            GUID, BindWeChat, TotalADCount, DailyAdCoin, OpenId, UserId, EndTime, AdCoin, AdConut, loginNum, videoNum,
            AdCoinPrizePending, LatestTime)
