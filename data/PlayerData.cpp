#include "data/PlayerData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/DataManager.h"
#include "engine/io/Clock.h"
#include "common/Hex.h"
#include "common/Log.h"
#include "engine/io/Random.h"
#include "features/ETaskType.h"
#include "features/SevenGoalItemContent.h"
#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/TimeUtils.h"
#include "foundation/Utils.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "services/SDKManager.h"

namespace {

constexpr int64_t kTicks = eng::Clock::kTicksPerSecond;

int64_t NowTicks() { return eng::Clock::NowLocalTicks(); }

// A new random identifier (version 4 layout) as 32 lowercase hexadecimal digits.
std::string NewGuid() {
  std::array<unsigned char, 16> b{};
  if (!eng::Random::SecureBytes(b.data(), b.size())) {
    // The system's random source failed; an identifier must still be unique enough per device.
    for (auto& c : b) c = static_cast<unsigned char>(eng::Random::Range(0, 256));
  }
  // These two lines fix the version and variant bits and leave the others random: 0xAB in byte 6
  // becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  return eng::Hex::Lower(b.data(), b.size());
}

// The device's unique identifier, when the platform offers one.
std::string DeviceUniqueIdentifier() { return {}; }

// Calls into the platform bridge (absent in tools and tests that run without one).
void PlatformRegister(const std::string& guid) { SDKManager::Instance()->SDKRegister(guid); }
void PlatformRedPocket(float amount) { SDKManager::Instance()->GetRedPocket(amount); }

}  // namespace

PlayerData PlayerData::CreatePlayerData() {
  PlayerData p;
  p.IsNewPlayer = true;
  p.PlayerLevel = 1;
  p.Gold = Config::Get<int32_t>("InitMoney", 1000);
  // The engine's integer range excludes its upper end.
  p.NickName = "游客" + std::to_string(eng::Random::Range(10000, 99999));
  p.Id = std::to_string(eng::Random::Range(100000000, 999999999));
  // With the upper end excluded, this picks a head from 1 to 15.
  p.HeadName = "icon_head_" + std::to_string(eng::Random::Range(1, 16));
  p.WithDrawVideoDataList.clear();
  p.LoginDateTime = eng::Clock::FormatDateTime(NowTicks());
  p.SevenGoalDatas = SevenGoalData{};
  p.TaskData = ::TaskData{};
  p.RouletteData = ::RouletteData{};
  p.SignData = ::SignData{};
  p.WithDrawData = ::WithDrawData{};
  p.storeData = StoreData{};
  p.storeData.lv = 1;
  p.farms.clear();
  p.InGuide = true;
  p.GuideStep = 1;
  p.GUID = NewGuid();
  p.loginNum = p.videoNum = 0;
  p.BindWeChat = false;
  p.WithDrawFinishedTimes = p.WithDrawFinishedRoulette = 0;
  PlatformRegister(p.GUID);
  const std::string device = DeviceUniqueIdentifier();
  p.GUID = device.size() >= 64 ? device.substr(0, 64) : NewGuid();
  p.AdCoin = p.AdConut = p.TotalADCount = p.DailyAdCoin = 0;
  return p;
}

void PlayerData::Init() {
  WithDrawData.Init();
  SignData.SignCount = 0;
  SevenGoalDatas.Init();
  initFarm();
  DailyGoldCount = Config::Get<int32_t>("DailyGoldCount", 50);
}

void PlayerData::initFarm() {
  const auto* tbl = TableManager::GetTable<FarmActiveTbl>();
  if (!tbl) return;
  const bool audit = AuditMode::On();
  for (int32_t kind = 1; tbl->GetConfig(kind); ++kind) {
    FarmData farm;
    farm.type = kind;
    farm.lv = 1;
    farm.star = 0;
    farm.aniNum = 0;
    farm.aniStar = 0;
    farm.activeTime = 0;
    farm.isActive = kind == 1 || audit;
    farms.push_back(farm);
  }
}

int64_t PlayerData::getLoginDataTime() const {
  // Unreadable text is logged and answered with 0 instead of an exception, so the load can go on.
  if (const auto t = eng::Clock::ParseDateTime(LoginDateTime)) return *t;
  eng::Log::Error("LoginDateTime unreadable: \"" + LoginDateTime + "\"");
  return 0;
}

void PlayerData::setLoginDataTime(int64_t localTicks) { LoginDateTime = eng::Clock::FormatDateTime(localTicks); }

void PlayerData::DailyRefresh() {
  SevenGoalDatas.NowDay();
  SevenGoalDatas.CheckTask();
  NewDayRefresh();
  checkFarm();
}

bool PlayerData::NewDayRefresh() {
  // LoginDateTime holds the day last refreshed: only a later day refreshes, so a day is refreshed
  // once and a clock put back refreshes nothing.
  if (!TimeUtils::IsDailyFirst(getLoginDataTime())) return false;
  TodayOnlineTime = 0;
  setLoginDataTime(NowTicks());
  TaskData.ResetDailyTask();
  DailyAdCoin = 0;
  SignData.CheckNewMonth();
  OfflineIncomDoubleCount = 0;
  DoubleProfitCount = 0;
  DailyGoldCount = Config::Get<int32_t>("DailyGoldCount", 50);
  loginNum += 1;
  return true;
}

void PlayerData::UpdateTime(float deltaTime) {
  TodayOnlineTime += deltaTime;
  TotalOnlineTime += deltaTime;
  if (DailyGoldCountDown > 0) DailyGoldCountDown -= deltaTime;
  const int64_t now = NowTicks();
  if (now >= LatestTime) {
    LatestTime = now;
    return;
  }
  // Under a second behind is the clock's own small correction: it catches up by itself.
  if (LatestTime - now <= kTicks) return;
  // The clock was set back: the frames' own time carries the latest instant on, so what runs on
  // elapsed time (double profit, time away) still passes while the clock reads earlier.
  const int64_t step = std::llround(static_cast<double>(deltaTime) * kTicks);
  if (step > 0 && LatestTime <= std::numeric_limits<int64_t>::max() - step) LatestTime += step;
}

int64_t PlayerData::Present() const { return std::max(NowTicks(), LatestTime); }

void PlayerData::SeeNow() { LatestTime = Present(); }

int64_t PlayerData::SecondsAway() const {
  const int64_t last = std::max(EndTime, LatestTime);
  if (last == 0) return 0;  // never saved: never in play
  return Utils::DateDiffSecond(NowTicks(), last);
}

double PlayerData::AddMoney(double amount) {
  // A negative amount leaves the balance alone and is not reported to the platform; spending goes
  // through UseMoney.
  if (amount < 0) return Money;
  Money += amount;
  PlatformRedPocket(static_cast<float>(amount));  // an amount earned at once, not the balance
  return Money;
}

double PlayerData::UseMoney(double amount) {
  Money -= amount;
  return Money;
}

void PlayerData::AddGold(double gold) { Gold += gold; }
void PlayerData::UseGold(double gold) { Gold -= gold; }

void PlayerData::AddExp(double exp) {
  // No upper limit applies here; DataManager::AddExp is the one that stops at the level's need.
  if (exp > 0) Exp += exp;
}

void PlayerData::AddAdCount() {
  // Past the daily limit an ad earns no more coins, but it still raises both ad counts below.
  if (DailyAdCoin < kDailyAdCoinLimit) {
    DailyAdCoin += 1;
    AdCoin += 1;
  }
  AdConut += 1;
  TotalADCount += 1;
}

void PlayerData::WinAdCoinPrize(int32_t spin, int32_t adCoin) {
  // A spin is counted once: the same number again changes nothing more.
  for (const AdCoinPrize& p : AdCoinPrizePending)
    if (p.Spin == spin) return;
  AdCoin += adCoin;
  AdCoinPrizePending.push_back(AdCoinPrize{spin, adCoin});
}

void PlayerData::ConfirmAdCoinPrize(int32_t spin, int32_t serverAdCoin) {
  std::erase_if(AdCoinPrizePending, [spin](const AdCoinPrize& p) { return p.Spin == spin; });
  TakeServerAdCoin(serverAdCoin);
}

void PlayerData::TakeServerAdCoin(int32_t serverAdCoin) {
  int64_t coins = serverAdCoin;
  for (const AdCoinPrize& p : AdCoinPrizePending) coins += p.AdCoin;
  AdCoin = static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
}

FarmData* PlayerData::GetFarmData(int32_t type) {
  // The result points into the vector, so it must not be kept across a change to the list of
  // farms.
  for (FarmData& f : farms)
    if (f.type == type) return &f;
  return nullptr;
}

// The cast only lets both versions share one search, which changes nothing; the caller still gets
// a const pointer.
const FarmData* PlayerData::GetFarmData(int32_t type) const { return const_cast<PlayerData*>(this)->GetFarmData(type); }

void PlayerData::FarmUp(int32_t type) {
  if (FarmData* f = GetFarmData(type)) f->lvUp();
}

void PlayerData::FarmStarUp(int32_t type) {
  if (FarmData* f = GetFarmData(type)) f->starUp();
}

void PlayerData::FarmEnterActive(int32_t type) {
  FarmData* f = GetFarmData(type);
  if (!f) return;
  Gold -= FarmActiveTbl::FarmActiveCost(type);
  f->activeTime = NowTicks() + static_cast<int64_t>(FarmActiveTbl::FarmActiveTime(type)) * kTicks;
}

void PlayerData::FarmActive(int32_t type) {
  FarmData* f = GetFarmData(type);
  if (!f) return;
  // Opens the farm without looking at activeTime, so the caller must know that the wait is over.
  // The flag also stops checkFarm from opening it again and reporting the goal twice.
  f->isActive = true;
  SevenGoalDatas.AddTaskProgress(SevenGoalType::FarmLock, 1, type);
}

void PlayerData::checkFarm() {
  // Both sides are cut to whole seconds, so a wait ending at 90.7 counts as over at 90.2. An
  // activeTime of 0 means that no wait was started.
  const int64_t nowSeconds = NowTicks() / kTicks;
  // Opened while the game was closed, it still counts for the seven-day farm goals.
  for (FarmData& f : farms)
    if (!f.isActive && f.activeTime != 0 && nowSeconds >= f.activeTime / kTicks) FarmActive(f.type);
}

float PlayerData::checkGoldPer() const { return FarmData::StarBonus(farms); }

// Counted from the present, not the clock: a clock set back never stretches the time granted.
int64_t PlayerData::DoubleProfitTimeLeft() const { return Utils::DateDiffSecond(DoubleProfitTime, Present()); }

bool PlayerData::hasDoubleProfit() const { return DoubleProfitTimeLeft() > 0; }

void PlayerData::AddDoubleProfit() {
  const int64_t now = Present();
  const int64_t left = Utils::DateDiffSecond(DoubleProfitTime, now);
  const int64_t base = left >= 1 ? DoubleProfitTime : now;
  const int64_t grant = static_cast<int64_t>(Config::Get<int32_t>("DoubleProfitTime", 600)) * kTicks;
  const int64_t cap = now + 60 * 60 * kTicks;
  // Compared before adding: a stored end far in the future must not overflow on its way to the cap.
  DoubleProfitTime = base > cap - grant ? cap : base + grant;
  DoubleProfitCount += 1;
  TaskData.AddTaskCount(ETaskType::DoubleProfit, 1);
}

bool PlayerData::ShowSevenDayRedPoint(int32_t day) const {
  const auto* tbl = TableManager::GetTable<SevenGoalTbl>();
  if (!tbl) return false;
  for (const SevenGoalConfig* record : tbl->GetSevenGoalItemByDay(day)) {
    // The status is built anew from the saved progress and the table row at each call, and the
    // first row with status 1 settles the answer.
    const SevenGoalItemContent row =
        SevenGoalItemContent::Build(SevenGoalDatas.GetByDayType(record->type, day), *record);
    if (row.status == 1) return true;
  }
  return false;
}

PlayerData* PlayerData::Current() {
  // Tools and record tests run without a save store: then there is no current record.
  return DataManager::Running() ? DataManager::Instance()->PlayerData() : nullptr;
}

void PlayerData::SaveCurrent() {
  // Without a save store (tools, record tests) there is nowhere to save to.
  if (DataManager::Running()) DataManager::Instance()->SavePlayerData();
}
