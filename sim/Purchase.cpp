/*
 * Lists what the player could buy at this moment and values each purchase by the delivery income
 * it adds. Offered changes copies of farms, asks FarmUtil for their new income speed and compares
 * the smaller of production and carrying capacity before and after. DeliveryRate is that same
 * minimum with nothing changed. OfferedKey collects the inputs of Offered, so a caller can compare
 * two keys and skip the recalculation. The game's own farms are only read.
 */
#include "sim/Purchase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "foundation/TableManager.h"
#include "foundation/tables/ConfigTbl.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "sim/SimGame.h"

namespace {

// Share of the raw change added to a gain, so growth that deliveries cannot use yet still ranks
// above none and has a finite payback. With production and capacity both 10, a farm step to 12
// gains 0 + 0.001 * 2 = 0.002.
constexpr double kTieBreak = 1e-3;

double Production(const std::vector<FarmData>& farms) {
  double sum = 0;
  for (const FarmData& f : farms)
    if (f.isActive) sum += FarmUtil::GetIncomeSpeed(f);
  return sum;
}

// Rows looked up without the table's complaint about a missing one (past the last level).
const FarmConfig* FarmRow(int type, int lv) {
  const FarmTbl* t = TableManager::GetTable<FarmTbl>();
  return t ? t->GetConfig([=](const FarmConfig& r) { return r.farmType == type && r.farmLevel == lv; }) : nullptr;
}
const StoreConfig* StoreRow(int lv) {
  const StoreTbl* t = TableManager::GetTable<StoreTbl>();
  return t ? t->GetConfig([=](const StoreConfig& r) { return r.ID == lv; }) : nullptr;
}

// What the vehicles carry away per second at a trip size.
double Carried(double perTrip, const FarmScene& scene) { return scene.carDelay > 0 ? perTrip / scene.carDelay : 0; }

}  // namespace

// A cost of 600 with a gain of 2 pays back in 300 seconds; a zero or negative gain gives infinity,
// which compares as worse than every finite payback.
double Purchase::Payback() const { return gain > 0 ? cost / gain : std::numeric_limits<double>::infinity(); }

std::vector<double> Purchases::OfferedKey(SimGame& game) {
  const PlayerData& p = game.player();
  std::vector<double> key;
  key.reserve(6 * p.farms.size() + 6);
  // The tables are read through these (a replaced table is a new one, and the old one is kept).
  key.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(TableManager::GetTable<ConfigTbl>())));
  key.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(TableManager::GetTable<FarmTbl>())));
  key.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(TableManager::GetTable<StoreTbl>())));
  key.push_back(p.PlayerLevel);
  key.push_back(p.storeData.lv);
  key.push_back(game.data().storeOnce);
  key.push_back(game.farms().carDelay);
  for (const FarmData& f : p.farms) {
    key.push_back(f.type);
    // An opening farm needs its own value: Offered leaves it out, while a closed one may be on
    // offer.
    key.push_back(f.isActive ? 1 : f.isActiving() ? 2 : 0);
    key.push_back(f.lv);
    key.push_back(f.star);
    key.push_back(f.aniNum);
    key.push_back(f.aniStar);
  }
  return key;
}

double Purchases::DeliveryRate(SimGame& game) {
  return std::min(Production(game.player().farms), Carried(game.data().storeOnce, game.farms()));
}

std::vector<Purchase> Purchases::Offered(SimGame& game) {
  const PlayerData& p = game.player();
  const double carried = Carried(game.data().storeOnce, game.farms());
  const double production = Production(p.farms);
  const double rate = std::min(production, carried);
  // Gain of a change of production, as the vehicles let it through.
  const auto gainOf = [&](double newProduction) {
    // With capacity 10, a rise of production from 8 to 12 gains 10 - 8 + 0.001 * 4 = 2.004: the
    // vehicles cut off the rest.
    return std::min(newProduction, carried) - rate + kTieBreak * (newProduction - production);
  };
  std::vector<Purchase> out;
  for (const FarmData& f : p.farms) {
    if (!f.isActive) {
      if (f.isActiving() || !FarmUtil::CanActivate(f.type, p.PlayerLevel)) continue;
      FarmData opened = f;
      opened.isActive = true;
      // Counts at least one animal, so the gain is not estimated for an empty farm.
      opened.aniNum = std::max(opened.aniNum, 1);
      out.push_back({Purchase::Kind::OpenFarm, f.type, FarmUtil::FarmActiveCost(f.type),
                     gainOf(production + FarmUtil::GetIncomeSpeed(opened))});
      continue;
    }
    // A farm ready for a star is offered that alone: the continue below skips its level until the
    // star is taken.
    if (FarmUtil::CanStarUp(f)) {
      FarmData starred = f;
      starred.starUp();
      out.push_back({Purchase::Kind::FarmStar, f.type, 0.0,
                     gainOf(production - FarmUtil::GetIncomeSpeed(f) + FarmUtil::GetIncomeSpeed(starred))});
      continue;
    }
    const FarmConfig* row = FarmRow(f.type, f.lv);
    const FarmConfig* next = FarmRow(f.type, f.lv + 1);
    if (!row || !next || !FarmUtil::CanLevelUp(f)) continue;
    // The new level's extra animal slots fill from eggs soon after.
    FarmData up = f;
    up.lv += 1;
    // The clamp keeps the animal count from falling if the next row has no more slots.
    up.aniNum += std::max(0, next->animalNum - row->animalNum);
    out.push_back({Purchase::Kind::FarmLevel, f.type, row->farmCost,
                   gainOf(production - FarmUtil::GetIncomeSpeed(f) + FarmUtil::GetIncomeSpeed(up))});
  }
  const StoreConfig* store = StoreRow(p.storeData.lv);
  const StoreConfig* nextStore = StoreRow(p.storeData.lv + 1);
  if (store && nextStore) {
    // Here production stays and capacity moves: production 12, capacity 10 growing to 15 gains 12
    // - 10 + 0.001 * 5 = 2.005.
    const double more = Carried(nextStore->perIncome, game.farms());
    out.push_back(
        {Purchase::Kind::Store, 0, store->cost, std::min(production, more) - rate + kTieBreak * (more - carried)});
  }
  return out;
}
