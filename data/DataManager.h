#pragma once
// The save store: the one owner of the player record and the device record. It loads both from the
// stored settings, keeps them in memory, and writes the player record back after every change it
// makes; the changes made within one frame are written together when the frame ends (there is no
// save on exit, so the time of the last save is the end of the frame of the last change). It
// also holds the values of the current player level and store level, the ad cool-down and the
// interstitial-ad rolls that follow taps and popup choices.
//
// Saved form of both records: Base64(AES-256-ECB-PKCS7(UTF-8 JSON)) with the save key of the
// deployment, keys in declaration order, no whitespace.
//
// An unreadable saved player record is never simply overwritten: before a new record replaces it, the
// stored text is copied to "Player_MOXA_backup_<yyyyMMddHHmmss>" (see BackupPrefix) so that support
// can recover the player's progress with farm-cli.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"

class PlayerData;
class PublicData;
class Cryption;
class SavedText;

class DataManager : public SingletonBehaviour<DataManager> {
 public:
  static constexpr const char* PlayerKey = "Player_MOXA";
  static constexpr const char* PublicKey = "Public_MOXA";
  static constexpr const char* VersionKey = "Version_MOXA";
  static constexpr const char* InAuditKey = "InAudit_MOXA";
  static constexpr const char* Game = "_MOXA";
  // Key prefix of the copies of unreadable player records (followed by the local time of the copy).
  static constexpr const char* BackupPrefix = "Player_MOXA_backup_";

  // The float setting "ExcitedSpeedMul", copied at every load of the player record; the animals read
  // it through the main page.
  static inline float ExcitedSpeedMul = 0.0f;

  DataManager();
  ~DataManager() override;

  // Builds the save cipher and (re)loads both records. Every call reloads from storage.
  void Init();
  void LoadPlayerData();
  // Writes the player record to the store. Within a frame it only marks the record: the write waits
  // for the frame's end, so the many changes of one frame (deliveries, eggs, a purchase) cost one
  // write; a reload, the save store's end and every frame's end write what waits. Outside a frame it
  // writes at once. The name stays, though inside a frame "save" means "marked to be saved".
  void SavePlayerData();
  void LoadPublicData();
  void SavePublicData();

  // The save cipher (Base64 on the encrypted side). decrypt throws CryptoError on damaged text or a
  // wrong key. Both need Init (or a cipher built from the key) first.
  std::string encrypt(const std::string& toEncrypt) const;
  std::string decrypt(const std::string& toDecrypt) const;

  // The saved JSON form of the player record, both ways. Writing throws on values JSON cannot hold
  // (NaN, infinity, text that is not UTF-8); reading throws on text that is not a player record.
  static std::string WritePlayerData(const ::PlayerData& record);
  static ::PlayerData ReadPlayerData(const std::string& json);

  // The loaded records (nullptr before Init). Game code reaches the player record through
  // PlayerData::Current(), the one route that also works where no save store exists.
  ::PlayerData* PlayerData() const { return _playerData.get(); }
  ::PublicData* PublicData() const { return _publicData.get(); }

  // The stored data version, or the platform's build version when none is stored.
  int32_t Version() const;
  void SetVersion(int32_t value);

  // Level, experience, money.
  void AddExp(double exp);  // not saved here
  void AddLv();
  void addMoney(double value);
  void addGold(double value);
  void initData();
  void initLv();
  void initStore();

  // Farms and store.
  int32_t AddEgg(int32_t type);
  void enterActiveTime(int32_t type);
  void FarmActive(int32_t type);
  void FarmStarUp(int32_t type);
  void FarmUp(int32_t type, double cost);
  void storeLvUp(double cost);
  void AddStoreValue(double value);
  double minStoreValue();
  void ChangeNewPlayer();

  // Advertising.
  void ResetADCDTime();
  float ADCDTimes() const { return adCDTimes; }
  void SetADCDTimes(float value) { adCDTimes = value; }
  void showViewAd();
  void showClickAd();
  void showAd(int32_t type);

  // Ad counts from the game server.
  void SyncAdCount();
  void SyncAdCount(int32_t adCoin, int32_t adCount);
  // The server's ad-coin count into the record (with the prizes it has not confirmed yet). The
  // server owns the count, but a negative one is no count: it is refused with one error line and the
  // old value kept (answers false).
  static bool TakeServerAdCoin(::PlayerData& player, int32_t adCoin);

  float addPer() const { return _addPer; }

  // Online-time counters, the ad cool-down, and a new day's resets when midnight passes.
  void Update(float deltaTime) override;

  // The backup key of the stored record that the last load could not read and replaced by a new
  // player ("" when it read, or when no copy could be kept).
  const std::string& lostRecordBackup() const { return _lostRecordBackup; }

  // Keys of the kept copies of unreadable player records, oldest first.
  static std::vector<std::string> BackupKeys();
  // Copies text under a new backup key (unique even within one second) and returns that key, or ""
  // when the store refused the write. Text equal to the latest backup is not copied again (its key
  // is returned).
  static std::string StoreBackup(const std::string& text);

  // Values of the current levels (read by the screens and the farm scene).
  int32_t nowLv = 0;
  float needExp = 0.0f;
  int32_t viewAdProb = 0;
  int32_t clickAdProb = 0;
  float carSpeedMul = 0.0f;
  std::string storeCarLv;
  float storeCost = 0.0f;
  float storeLimit = 0.0f;
  float storeOnce = 0.0f;
  int32_t viewType = 0;
  int32_t clickType = 0;

 private:
  void AfterPlayerLoad();
  void WritePlayerRecord();
  // Runs the new day's resets once local midnight has passed since the day last refreshed.
  void RefreshAtMidnight();

  float adCDTimes = 0.0f;
  // Local midnight after the day last refreshed: the next time the running game looks for a new day.
  int64_t _nextDayTicks = 0;
  float _addPer = 0.0f;
  std::unique_ptr<::PlayerData> _playerData;
  std::unique_ptr<::PublicData> _publicData;
  std::string _encryptKey;
  std::unique_ptr<Cryption> _rijndaelManaged;
  // The player record's saved form, kept from save to save (built with the cipher).
  std::unique_ptr<SavedText> _savedPlayer;
  bool _savePending = false;
  std::string _lostRecordBackup;
  // Held by the frame-end write that waits: it must not outlive this save store.
  std::shared_ptr<DataManager*> _self = std::make_shared<DataManager*>(this);
  // Reused by every save: the record's JSON text.
  std::string _json;
};
