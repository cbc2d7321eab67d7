#include "data/DataManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "data/PublicData.h"
#include "engine/io/Clock.h"
#include "engine/io/Deploy.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Config.h"
#include "foundation/Cryption.h"
#include "foundation/JsonRecord.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "foundation/tables/LevelUpTbl.h"
#include "foundation/tables/StoreTbl.h"
#include "services/NetWork.h"
#include "services/SDKManager.h"

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i] (a byte >= 0x80), or 0.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned c = b(0);
  const auto cont = [&](size_t k) { return (b(k) & 0xC0u) == 0x80u; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return (b(1) >= lo && b(1) <= hi && cont(2)) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return (b(1) >= lo && b(1) <= hi && cont(2) && cont(3)) ? 4 : 0;
  }
  return 0;
}


// Writes a saved record straight to compact JSON text: the keys of its JSON_RECORD list in that
// order, nested records as objects, lists as arrays, no whitespace. A save follows every change, and
// building a JSON document first cost most of it. The record's own JSON_RECORD mapping drives the
// writer (it poses as a JSON type), so the saved fields are always exactly the mapped ones.
//   - floats are written in their shortest form that reads back to the same float;
//   - a value that JSON cannot hold (NaN, infinity, text that is not UTF-8) fails the save instead of
//     storing a record that could not be read again.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out) {}

  class Field {
   public:
    explicit Field(RecordWriter& w) : w_(w) {}
    template <typename T>
    void operator=(const T& value) {
      w_.Value(value);
    }

   private:
    RecordWriter& w_;
  };

  // Record field names are identifiers: nothing to escape.
  Field operator[](const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
    return Field(*this);
  }

  template <typename T>
  void Record(const T& record) {
    out_ += '{';
    RecordWriter inner(out_);
    to_json(inner, record);
    out_ += '}';
  }

  template <typename T>
  void Value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      out_ += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      Value(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) throw std::domain_error("a number field is not finite");
      }
      char buf[40];
      const auto res = std::to_chars(buf, buf + sizeof buf, v);
      out_.append(buf, res.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(v);
    } else if constexpr (IsVector<T>::value) {
      out_ += '[';
      bool first = true;
      for (const auto& item : v) {
        if (!first) out_ += ',';
        first = false;
        Value(item);
      }
      out_ += ']';
    } else {
      Record(v);
    }
  }

 private:
  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  void String(const std::string& s) {
    out_ += '"';
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80) {
        const size_t len = Utf8Length(s, i);
        if (len == 0) throw std::domain_error("a text field is not UTF-8");
        out_.append(s, i, len);
        i += len;
        continue;
      }
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
          } else {
            out_ += static_cast<char>(c);
          }
      }
      ++i;
    }
    out_ += '"';
  }

  std::string& out_;
  bool first_ = true;
};

// Reads a saved record from JSON text through the record's own JSON_RECORD mapping, without building
// a JSON document (it poses as one for the generated from_json): one pass builds a flat list of
// nodes over the text, then each field is looked up and converted. Absent keys keep their defaults,
// unknown keys are ignored, a present value of the wrong kind (or null) throws, as with the document.
// Anything unusual (escaped keys, numbers out of range) also throws: the caller then reads the text
// the slow way, so the fast path never decides what a record means on its own.
class RecordReader {
 public:
  enum class Kind : uint8_t { Null, False, True, Number, String, Array, Object };
  struct Node {
    Kind kind = Kind::Null;
    bool escaped = false;     // a string with backslash escapes
    std::string_view text;    // number text, or string contents without the quotes
    std::string_view key;     // the member name, inside an object
    uint32_t first = kNone;   // first child (arrays, objects)
    uint32_t next = kNone;    // next sibling
  };
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // Parses the whole text (nothing but white space may follow the value).
  static std::vector<Node> Parse(std::string_view text) {
    std::vector<Node> nodes;
    nodes.reserve(text.size() / 8 + 16);
    size_t pos = 0;
    ParseValue(text, pos, nodes, 0);
    SkipSpace(text, pos);
    if (pos != text.size()) throw std::runtime_error("text after the JSON value");
    return nodes;
  }

  RecordReader(const std::vector<Node>& nodes, uint32_t index) : nodes_(nodes), index_(index) {}

  template <typename T>
  T value(const char* key, const T& defaultValue) const {
    const uint32_t child = Find(key);
    if (child == kNone) return defaultValue;
    return Convert<T>(child);
  }

  template <typename T>
  void ReadRecord(uint32_t index, T& record) const {
    if (nodes_[index].kind != Kind::Object) throw std::runtime_error("a record is not a JSON object");
    from_json(RecordReader(nodes_, index), record);
  }

 private:
  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  // Members are looked up from where the last one was found: saved records list them in order.
  uint32_t Find(const char* key) const {
    const std::string_view k(key);
    const uint32_t start = cursor_ != kNone ? cursor_ : nodes_[index_].first;
    for (uint32_t c = start; c != kNone; c = nodes_[c].next) {
      if (nodes_[c].key == k) {
        cursor_ = nodes_[c].next;
        return c;
      }
    }
    for (uint32_t c = nodes_[index_].first; c != start; c = nodes_[c].next) {
      if (nodes_[c].key == k) {
        cursor_ = nodes_[c].next;
        return c;
      }
    }
    return kNone;
  }

  template <typename T>
  T Convert(uint32_t i) const {
    const Node& n = nodes_[i];
    if constexpr (std::is_same_v<T, bool>) {
      if (n.kind != Kind::True && n.kind != Kind::False) throw std::runtime_error("not a bool");
      return n.kind == Kind::True;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(Convert<std::underlying_type_t<T>>(i));
    } else if constexpr (std::is_integral_v<T>) {
      if (n.kind != Kind::Number) throw std::runtime_error("not a number");
      if (n.text.find_first_of(".eE") != std::string_view::npos) return static_cast<T>(Double(n.text));
      int64_t v = 0;
      const auto r = std::from_chars(n.text.data(), n.text.data() + n.text.size(), v);
      if (r.ec != std::errc() || r.ptr != n.text.data() + n.text.size()) throw std::runtime_error("integer out of range");
      return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (n.kind != Kind::Number) throw std::runtime_error("not a number");
      return static_cast<T>(Double(n.text));  // as the document does: the double, then the type
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (n.kind != Kind::String) throw std::runtime_error("not a string");
      if (n.escaped) return Unescape(n.text);
      return std::string(n.text);
    } else if constexpr (IsVector<T>::value) {
      if (n.kind != Kind::Array) throw std::runtime_error("not an array");
      T out;
      for (uint32_t c = n.first; c != kNone; c = nodes_[c].next)
        out.push_back(Convert<typename T::value_type>(c));
      return out;
    } else {
      T record{};
      ReadRecord(i, record);
      return record;
    }
  }

  static double Double(std::string_view t) {
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) throw std::runtime_error("number out of range");
    return d;
  }

  static std::string Unescape(std::string_view t) {
    // Rare in saved records (quotes, controls): the JSON library reads these few.
    return nlohmann::json::parse("\"" + std::string(t) + "\"").get<std::string>();
  }

  static void SkipSpace(std::string_view t, size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
  }

  static std::string_view ParseString(std::string_view t, size_t& p, bool& escaped) {
    // p is at the opening quote.
    const size_t begin = ++p;
    escaped = false;
    while (p < t.size()) {
      const auto c = static_cast<unsigned char>(t[p]);
      if (c == '"') return t.substr(begin, p++ - begin);
      if (c == '\\') {
        escaped = true;
        p += 2;
        continue;
      }
      if (c < 0x20) throw std::runtime_error("control character in a string");
      if (c >= 0x80) {
        const size_t len = Utf8Length(t, p);
        if (len == 0) throw std::runtime_error("a string is not UTF-8");
        p += len;
        continue;
      }
      ++p;
    }
    throw std::runtime_error("unterminated string");
  }

  static uint32_t ParseValue(std::string_view t, size_t& p, std::vector<Node>& nodes, int depth) {
    if (depth > 64) throw std::runtime_error("nested too deeply");
    SkipSpace(t, p);
    if (p >= t.size()) throw std::runtime_error("unexpected end");
    const uint32_t me = static_cast<uint32_t>(nodes.size());
    nodes.emplace_back();
    const char c = t[p];
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      nodes[me].kind = object ? Kind::Object : Kind::Array;
      ++p;
      SkipSpace(t, p);
      uint32_t last = kNone;
      if (p < t.size() && t[p] == (object ? '}' : ']')) {
        ++p;
        return me;
      }
      for (;;) {
        std::string_view key;
        if (object) {
          SkipSpace(t, p);
          if (p >= t.size() || t[p] != '"') throw std::runtime_error("expected a member name");
          bool escapedKey = false;
          key = ParseString(t, p, escapedKey);
          if (escapedKey) throw std::runtime_error("escaped member name");
          // A repeated name is left to the library (which keeps the last value).
          for (uint32_t m = nodes[me].first; m != kNone; m = nodes[m].next)
            if (nodes[m].key == key) throw std::runtime_error("repeated member name");
          SkipSpace(t, p);
          if (p >= t.size() || t[p] != ':') throw std::runtime_error("expected ':'");
          ++p;
        }
        const uint32_t child = ParseValue(t, p, nodes, depth + 1);
        nodes[child].key = key;
        if (last == kNone)
          nodes[me].first = child;
        else
          nodes[last].next = child;
        last = child;
        SkipSpace(t, p);
        if (p < t.size() && t[p] == ',') {
          ++p;
          continue;
        }
        if (p < t.size() && t[p] == (object ? '}' : ']')) {
          ++p;
          return me;
        }
        throw std::runtime_error("expected ',' or the end of the list");
      }
    }
    if (c == '"') {
      bool escaped = false;
      const std::string_view s = ParseString(t, p, escaped);
      nodes[me].kind = Kind::String;
      nodes[me].text = s;
      nodes[me].escaped = escaped;
      return me;
    }
    for (const auto& [word, kind] : {std::pair<std::string_view, Kind>{"true", Kind::True},
                                     {"false", Kind::False}, {"null", Kind::Null}}) {
      if (t.substr(p, word.size()) == word) {
        p += word.size();
        nodes[me].kind = kind;
        return me;
      }
    }
    // A number: JSON's grammar exactly (no leading '+', no leading zeros, digits around '.').
    const size_t begin = p;
    if (p < t.size() && t[p] == '-') ++p;
    const auto digits = [&] {
      const size_t d = p;
      while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
      return p - d;
    };
    const size_t intStart = p;
    const size_t intDigits = digits();
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0')) throw std::runtime_error("not a JSON value");
    if (p < t.size() && t[p] == '.') {
      ++p;
      if (digits() == 0) throw std::runtime_error("bad number");
    }
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
      ++p;
      if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
      if (digits() == 0) throw std::runtime_error("bad number");
    }
    nodes[me].kind = Kind::Number;
    nodes[me].text = t.substr(begin, p - begin);
    return me;
  }

  const std::vector<Node>& nodes_;
  uint32_t index_;
  mutable uint32_t cursor_ = kNone;
};

}  // namespace

// The writer takes the place of a JSON document in the records' generated to_json.
template <>
struct nlohmann::detail::is_basic_json<RecordWriter> : std::true_type {};
template <>
struct nlohmann::detail::is_basic_json<RecordReader> : std::true_type {};

namespace {

// The game server's answer to "syncadcount".
struct SyncAdCountResp {
  int32_t adCoin = 0;
  int32_t adCount = 0;
};
JSON_RECORD(SyncAdCountResp, adCoin, adCount)

// The error text of the load and save messages. The messages carry a stack trace after the message;
// C++ exceptions have none, so the exception's type stands in its place.
std::string TypeOf(const std::exception& e) {
  const char* n = typeid(e).name();
  return n ? n : "";
}

std::string FailureText(const char* what, const std::exception& e) {
  return std::string("get error while ") + what + " : " + e.what() + " \n " + TypeOf(e) + " ";
}

std::string Compact(const nlohmann::ordered_json& j) { return j.dump(); }

}  // namespace

DataManager::DataManager() = default;
DataManager::~DataManager() = default;

void DataManager::Init() {
  _encryptKey = eng::Deploy::SaveKey();
  try {
    _rijndaelManaged = std::make_unique<Cryption>(_encryptKey);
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
  const std::string stored = eng::Settings().GetString(PlayerKey);
  try {
    if (stored.empty()) {
      _playerData = std::make_unique<::PlayerData>(::PlayerData::CreatePlayerData());
      _playerData->Init();
    } else {
      auto loaded = std::make_unique<::PlayerData>(ReadPlayerData(decrypt(stored)));
      if (loaded->EndTime != 0) {
        const int64_t offline =
            Utils::DateDiffSecond(eng::Clock::NowLocalTicks(), loaded->EndTime);
        if (offline >= 1) loaded->OfflineTime = offline;
      }
      _playerData = std::move(loaded);
    }
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("load playerdata", e));
    // The next save replaces the stored text: keep a copy first, so the player's progress can still
    // be recovered by support instead of being lost for good.
    if (!stored.empty()) {
      const std::string key = StoreBackup(stored);
      if (!key.empty()) eng::Log::Info("unreadable player record kept under " + key);
    }
    _playerData = std::make_unique<::PlayerData>(::PlayerData::CreatePlayerData());
    _playerData->Init();
  }
  AfterPlayerLoad();
}

void DataManager::AfterPlayerLoad() {
  ExcitedSpeedMul = Config::Get<float>("ExcitedSpeedMul");
  _playerData->DailyRefresh();
  _addPer = _playerData->checkGoldPer();
  viewType = Config::Get<int32_t>("ADViewType");
  clickType = Config::Get<int32_t>("ADClickType");
  SavePlayerData();
}

void DataManager::SavePlayerData() {
  try {
    if (!_playerData) throw std::logic_error("no player record loaded");
    _playerData->EndTime = eng::Clock::NowLocalTicks();
    const std::string text = encrypt(WritePlayerData(*_playerData));
    if (!eng::Settings().SetString(PlayerKey, text))
      throw std::runtime_error("the stored settings refused the write");
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("save playerdata", e));
  }
}

// The fast reader first; whatever it declines (or finds damaged) is read by the JSON library, whose
// verdict stands.
::PlayerData DataManager::ReadPlayerData(const std::string& json) {
  try {
    const auto nodes = RecordReader::Parse(json);
    ::PlayerData record;
    RecordReader(nodes, 0).ReadRecord(0, record);
    return record;
  } catch (const std::exception&) {
    return nlohmann::ordered_json::parse(json).get<::PlayerData>();
  }
}

std::string DataManager::WritePlayerData(const ::PlayerData& record) {
  std::string json;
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
      _publicData = std::make_unique<::PublicData>(
          nlohmann::ordered_json::parse(decrypt(stored)).get<::PublicData>());
    }
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("load publicdata", e));
    _publicData = std::make_unique<::PublicData>();
  }
  SavePublicData();
}

void DataManager::SavePublicData() {
  try {
    if (!_publicData) throw std::logic_error("no device record loaded");
    const std::string text = encrypt(Compact(nlohmann::ordered_json(*_publicData)));
    if (!eng::Settings().SetString(PublicKey, text))
      throw std::runtime_error("the stored settings refused the write");
  } catch (const std::exception& e) {
    eng::Log::Error(FailureText("save publicdata", e));
  }
}

// ---- backups of unreadable records -----------------------------------------------------------------

std::vector<std::string> DataManager::BackupKeys() { return eng::Settings().Keys(BackupPrefix); }

std::string DataManager::StoreBackup(const std::string& text) {
  const eng::CivilTime t = eng::Clock::ToCivil(eng::Clock::NowLocalTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  std::string key = std::string(BackupPrefix) + stamp;
  // Several copies within one second keep apart (and still sort in the order they were made).
  for (int n = 2; eng::Settings().HasKey(key); ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", n);
    key = std::string(BackupPrefix) + stamp + suffix;
  }
  return eng::Settings().SetString(key, text) ? key : std::string();
}

// ---- version -------------------------------------------------------------------------------------

int32_t DataManager::Version() const {
  if (eng::Settings().HasKey(VersionKey)) return eng::Settings().GetInt(VersionKey);
  SDKManager* sdk = SDKManager::Instance();
  return sdk ? sdk->GetVersion() : 0;
}

void DataManager::SetVersion(int32_t value) { eng::Settings().SetInt(VersionKey, value); }

// ---- level, experience, money ------------------------------------------------------------------------

void DataManager::AddExp(float exp) {
  if (_playerData->Exp >= needExp) return;
  _playerData->AddExp(exp);
}

void DataManager::AddLv() {
  _playerData->Exp = 0;
  _playerData->PlayerLevel += 1;
  _playerData->SevenGoalDatas.AddTaskProgress(SevenGoalType::MaxLevel, 1);
  initLv();
  SavePlayerData();
}

void DataManager::addMoney(float value) {
  _playerData->AddMoney(value);
  SavePlayerData();
}

void DataManager::addGold(float value) {
  _playerData->Gold += value;
  SavePlayerData();
}

void DataManager::initData() {
  initLv();
  initStore();
}

void DataManager::initLv() {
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
  _addPer = _playerData->checkGoldPer();
  SavePlayerData();
}

void DataManager::FarmUp(int32_t type, float cost) {
  _playerData->Gold -= cost;
  _playerData->FarmUp(type);
  _playerData->TaskData.AddTaskCount(ETaskType::FarmUp, 1);
  SavePlayerData();
}

void DataManager::storeLvUp(float cost) {
  _playerData->Gold -= cost;
  _playerData->storeData.lv += 1;
  initStore();
  SavePlayerData();
}

void DataManager::AddStoreValue(float value) {
  float& stock = _playerData->storeData.storeValue;
  stock += value;
  if (stock > storeLimit) stock = storeLimit;
  SavePlayerData();
}

float DataManager::minStoreValue() {
  float& stock = _playerData->storeData.storeValue;
  float taken;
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
  adCDTimes = static_cast<float>(Config::Get<int32_t>("ADCD", 3));
  _playerData->videoNum += 1;
  SavePlayerData();
}

void DataManager::showViewAd() {
  if (viewType != 0 && Utils::RandomResult(viewAdProb)) showAd(viewType);
}

void DataManager::showClickAd() {
  if (clickType != 0 && Utils::RandomResult(clickAdProb)) showAd(clickType);
}

void DataManager::showAd(int32_t type) {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  switch (type) {
    case 1:
      sdk->PlayInteractionAd();
      break;
    case 2:
      sdk->PlayFullScreenAd();
      break;
    case 3:
      if (Utils::RandomResult(0.5f))
        sdk->PlayInteractionAd();
      else
        sdk->PlayFullScreenAd();
      break;
    default:
      break;
  }
}

void DataManager::SyncAdCount() {
  NetWork* net = NetWork::Instance();
  if (!net) return;
  net->Send("syncadcount", "", [this](const std::string& msg) {
    const SyncAdCountResp resp = nlohmann::json::parse(msg).get<SyncAdCountResp>();
    SyncAdCount(resp.adCoin, resp.adCount);
  });
}

void DataManager::SyncAdCount(int32_t adCoin, int32_t adCount) {
  _playerData->AdCoin = adCoin;
  _playerData->TotalADCount = adCount;
  SavePlayerData();
}

void DataManager::Update(float deltaTime) {
  if (_playerData) _playerData->UpdateTime(deltaTime);
  if (_publicData) _publicData->UpdateTime(deltaTime);
  adCDTimes -= deltaTime;
}
