#include "data/DataManager.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "data/PublicData.h"
#include "data/RecordCheck.h"
#include "data/RecordWriter.h"
#include "data/SavedText.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/Utf8.h"
#include "foundation/Config.h"
#include "foundation/Cryption.h"
#include "foundation/Errors.h"
#include "foundation/JsonRecord.h"
#include "foundation/TableManager.h"
#include "foundation/TypeName.h"
#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"

namespace {

// The game server's answer to "syncadcount".
struct SyncAdCountResp {
  int32_t adCoin = 0;
  int32_t adCount = 0;
};
JSON_RECORD(SyncAdCountResp, adCoin, adCount)

// The error text of the load and save messages. The messages carry a stack trace after the message;
// C++ exceptions have none, so the exception's type stands in its place.
std::string TypeOf(const std::exception& e) { return TypeName::Of(typeid(e)); }

std::string FailureText(const char* what, const std::exception& e) {
  return std::string("get error while ") + what + " : " + e.what() + " \n " + TypeOf(e) + " ";
}

std::string Compact(const nlohmann::ordered_json& j) { return j.dump(); }

}  // namespace

DataManager::DataManager() = default;
DataManager::~DataManager() {
  // The queued frame-end write holds only a weak pointer to this object and does nothing once it
  // is gone, so a waiting change has to be written here.
  if (_savePending) WritePlayerRecord();
}

void DataManager::Init() {
  _encryptKey = eng::Deploy::SaveKey();
  _savedPlayer.reset();
  try {
    _rijndaelManaged = std::make_unique<Cryption>(_encryptKey);
    _savedPlayer = std::make_unique<SavedText>(*_rijndaelManaged);
  } catch (const std::exception& e) {
    // Without a usable key nothing can be read or written; the load below then keeps a backup of
    // the stored record and every save reports its failure, so nothing stored is lost.
    _rijndaelManaged.reset();
    eng::Log::Error(std::string("the save key is not usable: ") + e.what());
  }
  LoadPlayerData();
  LoadPublicData();
}

std::string DataManager::encrypt(const std::string& toEncrypt) const {
  if (!_rijndaelManaged) throw CryptoError("the save cipher is not built (Init first)");
  return _rijndaelManaged->ConductEncryption(toEncrypt);
}

std::string DataManager::decrypt(const std::string& toDecrypt) const {
  if (!_rijndaelManaged) throw CryptoError("the save cipher is not built (Init first)");
  return _rijndaelManaged->ConductDecrypt(toDecrypt);
}

// ---- player record -------------------------------------------------------------------------------

void DataManager::LoadPlayerData() {
  if (_savePending) WritePlayerRecord();
  _lostRecordBackup.clear();
  const std::string stored = eng::Settings().GetString(PlayerKey);
  try {
    if (stored.empty()) {
      _playerData = std::make_unique<::PlayerData>(::PlayerData::CreatePlayerData());
      _playerData->Init();
    } else {
      auto loaded = std::make_unique<::PlayerData>(ReadPlayerData(decrypt(stored)));
      if (const std::string why = RecordCheck::Unplayable(*loaded); !why.empty()) throw FormatError(why);
      for (FarmData& farm : loaded->farms) farm.CapAnimals();
      if (loaded->LatestTime == 0) loaded->LatestTime = loaded->EndTime;  // saved before it was kept
      // Time away counts once the farm has been open: before that (the real-name form between the
      // boot's two loads) the player was never away from it. It adds up until the main page offers
      // it, so a second load moments later keeps what the first one measured.
      if (!loaded->IsNewPlayer) {
        const int64_t away = loaded->SecondsAway();
        if (away >= 1)
          loaded->OfflineTime = loaded->OfflineTime > std::numeric_limits<int64_t>::max() - away
                                    ? std::numeric_limits<int64_t>::max()
                                    : loaded->OfflineTime + away;
      }
      loaded->SeeNow();
      _playerData = std::move(loaded);
    }
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("load playerdata", e));
    // The next save replaces the stored text: keep a copy first, so the player's progress can still
    // be recovered by support instead of being lost for good.
    if (!stored.empty()) {
      const std::string key = StoreBackup(stored);
      if (!key.empty()) eng::Log::Info("unreadable player record kept under " + key);
      _lostRecordBackup = key;
    }
    _playerData = std::make_unique<::PlayerData>(::PlayerData::CreatePlayerData());
    _playerData->Init();
  }
  AfterPlayerLoad();
}

void DataManager::AfterPlayerLoad() {
  ExcitedSpeedMul = Config::Get<float>("ExcitedSpeedMul");
  _playerData->DailyRefresh();
  _nextDayTicks = eng::Clock::NextMidnightTicks(_playerData->getLoginDataTime());
  _addPer = _playerData->checkGoldPer();
  viewType = Config::Get<int32_t>("ADViewType");
  clickType = Config::Get<int32_t>("ADClickType");
  SavePlayerData();
}

void DataManager::SavePlayerData() {
  eng::Scene* scene = eng::Scene::Current();
  if (scene && scene->stepping()) {
    // The flag lets the first save of a frame queue the write and the later ones return. Three
    // addGold calls in one frame encrypt and store the record once, with all three amounts in it.
    if (!_savePending) {
      _savePending = true;
      scene->AtFrameEnd([self = std::weak_ptr<DataManager*>(_self)] {
        // The flag is tested again because a reload may have written the record since this was
        // queued; a second write would then be wasted.
        if (const auto dm = self.lock(); dm && (*dm)->_savePending) (*dm)->WritePlayerRecord();
      });
    }
    return;
  }
  WritePlayerRecord();
}

void DataManager::WritePlayerRecord() {
  _savePending = false;
  try {
    if (!_playerData) throw std::logic_error("no player record loaded");
    _playerData->EndTime = eng::Clock::NowLocalTicks();
    _playerData->SeeNow();
    _json.clear();
    RecordWriter(_json).Record(*_playerData);
    if (!_savedPlayer) throw CryptoError("the save cipher is not built (Init first)");
    // A refused write is the store's to report (once, then once a minute while it lasts).
    eng::Settings().SetString(PlayerKey, _savedPlayer->Of(_json));
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("save playerdata", e));
  }
}

::PlayerData DataManager::ReadPlayerData(const std::string& json) {
  return nlohmann::json::parse(json).get<::PlayerData>();
}

std::string DataManager::WritePlayerData(const ::PlayerData& record) {
  std::string json;
  // Only spares repeated growth of the string; a record longer than 16384 bytes still fits.
  json.reserve(16 * 1024);
  RecordWriter(json).Record(record);
  return json;
}

// ---- device record -------------------------------------------------------------------------------

void DataManager::LoadPublicData() {
  try {
    const std::string stored = eng::Settings().GetString(PublicKey);
    if (stored.empty()) {
      _publicData = std::make_unique<::PublicData>();
    } else {
      _publicData = std::make_unique<::PublicData>(nlohmann::ordered_json::parse(decrypt(stored)).get<::PublicData>());
    }
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("load publicdata", e));
    // An unreadable device record gives way to default values and no copy is kept, unlike the
    // player record.
    _publicData = std::make_unique<::PublicData>();
  }
  // Also creates the stored record on the first start.
  SavePublicData();
}

void DataManager::SavePublicData() {
  // Written immediately even within a frame; only the player record waits for the frame's end.
  try {
    if (!_publicData) throw std::logic_error("no device record loaded");
    const std::string text = encrypt(Compact(nlohmann::ordered_json(*_publicData)));
    eng::Settings().SetString(PublicKey, text);  // a refused write is the store's to report
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("save publicdata", e));
  }
}

// ---- backups of unreadable records -----------------------------------------------------------------

std::vector<std::string> DataManager::BackupKeys() { return eng::Settings().Keys(BackupPrefix); }

std::string DataManager::StoreBackup(const std::string& text) {
  const eng::CivilTime t = eng::Clock::ToCivil(eng::Clock::NowLocalTicks());
  char stamp[32];
  // Fixed-width fields, largest unit first, make the order of the key names the order in time:
  // month 3 is written 03 and so sorts before month 12.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  // The same text kept already (a load that fails at every start): keep it once.
  const std::vector<std::string> kept = BackupKeys();
  // Keys come oldest first, so back() is the newest copy. Only that one is compared; text equal to
  // an older copy is stored again.
  if (!kept.empty() && eng::Settings().GetString(kept.back()) == text) return kept.back();
  std::string key = std::string(BackupPrefix) + stamp;
  // Several copies within one second keep apart (and still sort in the order they were made).
  for (int n = 2; eng::Settings().HasKey(key); ++n) {
    char suffix[16];
    // The second copy within a second ends in _002 and the third in _003. The zeros keep _010
    // behind _009 when the keys are sorted as text.
    std::snprintf(suffix, sizeof suffix, "_%03d", n);
    key = std::string(BackupPrefix) + stamp + suffix;
  }
  return eng::Settings().SetString(key, text) ? key : std::string();
}

// ---- version -------------------------------------------------------------------------------------

int32_t DataManager::Version() const {
  if (eng::Settings().HasKey(VersionKey)) return eng::Settings().GetInt(VersionKey);
  return SDKManager::Instance()->GetVersion();
}

void DataManager::SetVersion(int32_t value) { eng::Settings().SetInt(VersionKey, value); }

// ---- level, experience, money ------------------------------------------------------------------------

void DataManager::AddExp(double exp) {
  // Experience is refused once the level's need is reached, but the addition that reaches it may
  // overshoot: with needExp 100 and Exp 95, adding 20 gives 115, and further calls do nothing
  // until AddLv. Before initLv has run needExp is 0, so experience is refused then too.
  if (_playerData->Exp >= needExp) return;
  _playerData->AddExp(exp);
}

void DataManager::AddLv() {
  // The surplus is not carried over: 115 of 100 also restarts at 0. Whether the level is complete
  // is for the caller to decide.
  _playerData->Exp = 0;
  _playerData->PlayerLevel += 1;
  _playerData->SevenGoalDatas.AddTaskProgress(SevenGoalType::MaxLevel, 1);
  // Has to follow the increase, because it looks up the row by PlayerLevel.
  initLv();
  SavePlayerData();
}

void DataManager::addMoney(double value) {
  // A negative value changes nothing, as PlayerData::AddMoney ignores it.
  _playerData->AddMoney(value);
  SavePlayerData();
}

void DataManager::addGold(double value) {
  _playerData->AddGold(value);
  SavePlayerData();
}

void DataManager::initData() {
  // Both steps read the loaded player record, so Init has to come first. A reload leaves these
  // values as they were until this runs again.
  initLv();
  initStore();
}

void DataManager::initLv() {
  // Set even when the level has no row, so nowLv can be ahead of the level that the other values
  // come from.
  nowLv = _playerData->PlayerLevel;
  const LevelUpConfig* row = TableManager::GetConfig<LevelUpTbl>(nowLv);
  if (!row) return;  // beyond the last level: the last values stay
  viewAdProb = row->AdProp1;
  clickAdProb = row->AdProp2;
  needExp = row->LevelUpExp;
}

void DataManager::initStore() {
  // Without a row for the level (the upgrade screens never go past the last one) the values of the
  // previous level stay, as for the player level.
  const StoreConfig* row = TableManager::GetConfig<StoreTbl>(_playerData->storeData.lv);
  if (!row) return;
  storeLimit = row->storageLimit;
  storeOnce = row->perIncome;
  carSpeedMul = row->speed;
  storeCarLv = row->planeRes;
  storeCost = row->cost;
}

// ---- farms and store -------------------------------------------------------------------------------

int32_t DataManager::AddEgg(int32_t type) {
  FarmData* farm = _playerData->GetFarmData(type);
  // An unknown type gives 0, the same answer as a full farm.
  const int32_t result = farm ? farm->AddEgg() : 0;
  SavePlayerData();
  return result;
}

void DataManager::enterActiveTime(int32_t type) {
  _playerData->FarmEnterActive(type);
  SavePlayerData();
}

void DataManager::FarmActive(int32_t type) {
  _playerData->FarmActive(type);
  SavePlayerData();
}

void DataManager::FarmStarUp(int32_t type) {
  _playerData->FarmStarUp(type);
  // The bonus is cached in _addPer and depends on the farms' stars, so it is recomputed after each
  // star-up.
  _addPer = _playerData->checkGoldPer();
  SavePlayerData();
}

void DataManager::FarmUp(int32_t type, double cost) {
  // Gold is not compared with the cost here, so the caller has to settle beforehand that the
  // player can pay.
  _playerData->Gold -= cost;
  _playerData->FarmUp(type);
  _playerData->TaskData.AddTaskCount(ETaskType::FarmUp, 1);
  SavePlayerData();
}

void DataManager::storeLvUp(double cost) {
  _playerData->Gold -= cost;
  _playerData->storeData.lv += 1;
  // Loads the limit, load size and next cost of the level just reached; it must come after the
  // increase.
  initStore();
  SavePlayerData();
}

void DataManager::AddStoreValue(double value) {
  double& stock = _playerData->storeData.storeValue;
  stock += value;
  // What exceeds the limit is lost: with a limit of 500 and a stock of 480, adding 50 leaves 500.
  // The limit is 0 until initStore has run, which would empty the stock here.
  if (stock > storeLimit) stock = storeLimit;
  SavePlayerData();
}

double DataManager::minStoreValue() {
  double& stock = _playerData->storeData.storeValue;
  double taken;
  // Takes one load, or the rest if less is left. With storeOnce 50, a stock of 120 gives 50 and
  // keeps 70, while a stock of 30 gives 30 and keeps 0. The return value is the amount really
  // taken.
  if (storeOnce > stock) {
    taken = stock;
    stock = 0;
  } else {
    stock -= storeOnce;
    taken = storeOnce;
  }
  SavePlayerData();
  return taken;
}

void DataManager::ChangeNewPlayer() {
  _playerData->IsNewPlayer = false;
  SavePlayerData();
}

// ---- advertising -----------------------------------------------------------------------------------

void DataManager::ResetADCDTime() {
  // The cool-down lives only in this object, not in the saved record, so it starts at 0 in a new
  // run.
  adCDTimes = static_cast<float>(Config::Get<int32_t>("ADCD", 3));
  _playerData->videoNum += 1;
  SavePlayerData();
}

void DataManager::showViewAd() {
  // Type 0 switches these ads off before any random roll is made.
  if (viewType != 0 && Utils::RandomResult(viewAdProb)) showAd(viewType);
}

void DataManager::showClickAd() {
  if (clickType != 0 && Utils::RandomResult(clickAdProb)) showAd(clickType);
}

void DataManager::showAd(int32_t type) {
  SDKManager* sdk = SDKManager::Instance();
  switch (type) {
    case 1:
      sdk->PlayInteractionAd();
      break;
    case 2:
      sdk->PlayFullScreenAd();
      break;
    case 3:
      if (Utils::RandomResult(0.5f)) sdk->PlayInteractionAd();
      else sdk->PlayFullScreenAd();
      break;
    default:
      break;
  }
}

void DataManager::SyncAdCount() {
  if (!NetWork::Running()) return;  // a session without the game server (offline test worlds)
  NetWork::Instance()->Send("syncadcount", "", [this](const std::string& msg) {
    const SyncAdCountResp resp = nlohmann::json::parse(msg).get<SyncAdCountResp>();
    SyncAdCount(resp.adCoin, resp.adCount);
  });
}

bool DataManager::TakeServerAdCoin(::PlayerData& player, int32_t adCoin) {
  if (adCoin < 0) {
    eng::Log::Error("negative adCoin from the server refused: " + std::to_string(adCoin) + ", kept " +
                    std::to_string(player.AdCoin));
    return false;
  }
  player.TakeServerAdCoin(adCoin);
  return true;
}

void DataManager::SyncAdCount(int32_t adCoin, int32_t adCount) {
  TakeServerAdCoin(*_playerData, adCoin);
  _playerData->TotalADCount = adCount;
  SavePlayerData();
}

void DataManager::Update(float deltaTime) {
  if (_playerData) {
    _playerData->UpdateTime(deltaTime);
    RefreshAtMidnight();
  }
  if (_publicData) _publicData->UpdateTime(deltaTime);
  adCDTimes -= deltaTime;
}

void DataManager::RefreshAtMidnight() {
  // A game left open past local midnight starts the new day as a start of the game would; between
  // midnights this is one comparison a frame.
  const int64_t now = eng::Clock::NowLocalTicks();
  if (now < _nextDayTicks) return;
  if (_playerData->NewDayRefresh()) SavePlayerData();
  _nextDayTicks = eng::Clock::NextMidnightTicks(_playerData->getLoginDataTime());
}
