// Support tool for the player's stored data: create, show, export, import and list backups of the
// saved records. Everything it writes goes through the same store, cipher and record types as the game.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <variant>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppIdentity.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/PublicData.h"
#include "data/RecordCheck.h"
#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "common/DataDir.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "foundation/Cryption.h"
#include "foundation/Format.h"
#include "foundation/TableManager.h"
#include "foundation/Utils.h"
#include "platform/DesktopNative.h"
#include "scenes/GameRoot.h"
#include "services/SDKManager.h"

namespace {

using nlohmann::ordered_json;

// Runs one support command on the stored player data and turns its result into the exit code. main
// parses the arguments, loads the deployment settings, opens the store, builds the cipher from the
// save key and passes control to one handler, whose return value is one of these codes. The
// handlers share that single store. Import alone decrypts, checks and re-encrypts a record, while
// export copies stored text untouched. Commands that replace a player keep a backup before they
// touch the record. After the handler, main looks at the store once more, and a store error then
// outranks the handler's own code.
enum Exit { kOk = 0, kFailed = 1, kUsage = 2, kSetup = 3 };

constexpr const char* kUsageText =
    "usage: farm-cli save <command> [--data-dir DIR] [--deploy FILE]\n"
    "commands:\n"
    "  new [--force]              create and store a new player as a first start does\n"
    "                             (--force replaces a stored player, keeping it as a backup)\n"
    "  show [--json]              print a summary of the stored player (id, level, gold, money,\n"
    "                             farms, last login, backups); --json prints the records as JSON\n"
    "  export FILE [--backup KEY] write the stored player record (or a backup) to FILE, as stored\n"
    "  import FILE                replace the stored player record by FILE (as exported, or plain\n"
    "                             JSON, with its GUID and Id); the replaced record is kept as a backup\n"
    "  backups                    list the kept copies of replaced or unreadable player records,\n"
    "                             and copies of damaged store files with what can be read of them\n"
    "show, export and backups read an existing store only: a folder without one is reported, not made\n"
    "exit codes: 0 done, 1 the command failed, 2 bad usage, 3 data dir or deployment unusable\n"
    "(a store that cannot keep data exits 3 too, after a reading command has shown what it could read)\n";

// Filled by Parse. An empty string means the option was not given, and operands holds only the
// words after the command: "save export a.txt --backup K" gives command "export", operands
// {"a.txt"} and backupKey "K".
struct Options {
  std::string command;
  std::vector<std::string> operands;
  std::string dataDir, deployFile, backupKey;
  bool force = false;
  bool json = false;
};

// main asks this twice: to refuse a missing store before opening one, and to let a damaged store
// through so that its readable part is shown. A command that writes must stay out of this list.
bool Reads(const Options& o) { return o.command == "show" || o.command == "export" || o.command == "backups"; }

// Returns the code it is given, so a caller can report and leave in one statement. The message
// goes to stderr and leaves stdout to the command's output.
int Fail(int code, const std::string& message) {
  std::cerr << "farm-cli: " << message << "\n";
  return code;
}

// Works in two passes: the loop separates options from plain words, then the words are checked as
// a command with its operands. Options may therefore stand anywhere, even before "save". On
// nullopt, error holds the reason.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
  Options o;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value it takes, so the loop does not meet it again as a plain word. In
    // "--deploy d.json save show" the next round starts at "save".
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--deploy") {
      if (!value(o.deployFile)) return std::nullopt;
    } else if (a == "--backup") {
      if (!value(o.backupKey)) return std::nullopt;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a.rfind("--", 0) == 0) {
      // rfind with position 0 can match only at the start, so this is a prefix test. It comes
      // after the known options and catches whatever else begins with two dashes.
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      words.push_back(a);
    }
  }
  // Also guards the lines below: words[1] and begin() + 2 need at least two words.
  if (words.size() < 2 || words[0] != "save") {
    error = "expected 'save <command>'";
    return std::nullopt;
  }
  o.command = words[1];
  o.operands.assign(words.begin() + 2, words.end());
  // An unknown command gets 0 here too, but the next check rejects it by name before the operand
  // count matters.
  const size_t wanted = (o.command == "export" || o.command == "import") ? 1 : 0;
  if (o.command != "new" && o.command != "show" && o.command != "export" && o.command != "import" &&
      o.command != "backups") {
    error = "unknown command '" + o.command + "'";
    return std::nullopt;
  }
  if (o.operands.size() != wanted) {
    error = wanted ? o.command + " needs one FILE" : o.command + " takes no operand";
    return std::nullopt;
  }
  // An option that would have no effect is refused here and below, not silently ignored.
  if (!o.backupKey.empty() && o.command != "export") {
    error = "--backup goes with export only";
    return std::nullopt;
  }
  if (o.force && o.command != "new") {
    error = "--force goes with new only";
    return std::nullopt;
  }
  if (o.json && o.command != "show") {
    error = "--json goes with show only";
    return std::nullopt;
  }
  return o;
}

// The stored record under key, decrypted and parsed; throws on anything unreadable.
ordered_json Decrypt(const Cryption& cipher, const std::string& text) {
  // ordered_json keeps the keys in the order the record has them, so show --json prints them that
  // way.
  return ordered_json::parse(cipher.ConductDecrypt(text));
}

// Replacing a player goes in a fixed order: keep a backup, delete the record, then let the game's
// own first start create the new one.
int New(const Options& o, eng::SettingsStore& store) {
  if (store.HasKey(DataManager::PlayerKey) && !o.force)
    return Fail(kFailed, "a player record is already stored in " + store.path() +
                             "; use --force to replace it (it is kept as a backup)");
  if (store.HasKey(DataManager::PlayerKey)) {
    const std::string key = DataManager::StoreBackup(store.GetString(DataManager::PlayerKey));
    // An empty key means the backup was not kept. Returning here, ahead of DeleteKey, leaves the
    // stored player in place.
    if (key.empty()) return Fail(kFailed, "could not keep a backup of the stored player; nothing changed");
    std::cout << "previous player kept under " << key << "\n";
    // With the old record still there, the start below would not be a first start, and the closing
    // HasKey check would pass on the old player.
    store.DeleteKey(DataManager::PlayerKey);
  }
  // A first start: the desktop platform, the tables of the current mode, then the save store.
  eng::Native::Install(std::make_unique<DesktopNative>());
  // The save store and what it needs: no scenes, sound or game server.
  GameRoot root({.loader = false, .audio = false, .server = false});
  TableManager::Init();
  try {
    root.data().Init();
  } catch (const std::exception& e) {
    // A forced run has already removed the old record by now, so it is found only under the backup
    // key printed above.
    return Fail(kFailed, std::string("the first start failed: ") + e.what());
  }
  if (!store.HasKey(DataManager::PlayerKey)) return Fail(kFailed, "the new player could not be stored");
  std::cout << "new player " << PlayerData::Current()->Id << " stored in " << store.path() << "\n";
  return kOk;
}

// Each record is decrypted in its own try, so one that is unreadable does not hide the other: with
// a bad player record and a good public one, the public one is printed and the exit code is 1.
int ShowJson(eng::SettingsStore& store, const Cryption& cipher) {
  ordered_json out = ordered_json::object();
  int code = kOk;
  for (const char* key : {DataManager::PlayerKey, DataManager::PublicKey}) {
    if (!store.HasKey(key)) continue;
    try {
      out[key] = Decrypt(cipher, store.GetString(key));
    } catch (const std::exception& e) {
      std::cerr << "farm-cli: " << key << " is unreadable: " << e.what() << "\n";
      code = kFailed;
    }
  }
  // Empty output with kOk means nothing was stored. If records exist but none can be read, code is
  // already kFailed, so "{}" is printed after the messages on stderr.
  if (out.empty() && code == kOk) return Fail(kFailed, "no records stored in " + store.path());
  std::cout << out.dump(2) << "\n";
  return code;
}

// What support asks first, in the units the game shows: money in yuan, gold as on screen.
int Show(eng::SettingsStore& store, const Cryption& cipher) {
  // A store with only the public record is still worth showing: the player line says "none stored"
  // and the exit code stays 0.
  const bool player = store.HasKey(DataManager::PlayerKey);
  if (!player && !store.HasKey(DataManager::PublicKey)) return Fail(kFailed, "no records stored in " + store.path());
  int code = kOk;
  std::cout << "store:       " << store.path() << "\n";
  if (!player) {
    std::cout << "player:      none stored\n";
  } else {
    try {
      // The whole record is read before the first player line is printed, so a failed decryption
      // or parse leaves just the "unreadable" line.
      const PlayerData p = DataManager::ReadPlayerData(cipher.ConductDecrypt(store.GetString(DataManager::PlayerKey)));
      const auto open = std::count_if(p.farms.begin(), p.farms.end(), [](const FarmData& f) { return f.isActive; });
      // Money is divided by 10000 before Utils::Rmb formats it, so 1230000 units go in as 123,
      // while the brackets show the undivided number. An empty LoginDateTime or a zero EndTime
      // prints as "never".
      std::cout << "player id:   " << p.Id << " (" << p.NickName << ")\n"
                << "level:       " << p.PlayerLevel << "\n"
                << "gold:        " << Utils::GetString(p.Gold) << " (" << Format::Value(p.Gold) << ")\n"
                << "money:       " << Utils::Rmb(p.Money / 10000) << " yuan (" << Format::Value(p.Money) << " units)\n"
                << "farms open:  " << open << " of " << p.farms.size() << "\n"
                << "last login:  " << (p.LoginDateTime.empty() ? "never" : p.LoginDateTime) << "\n"
                << "last save:   " << (p.EndTime ? eng::Clock::FormatDateTime(p.EndTime) : "never") << "\n";
    } catch (const std::exception& e) {
      std::cout << "player:      unreadable (" << e.what() << ")\n";
      // Only the code is noted, without returning: the backups listed next matter most when the
      // player record cannot be read.
      code = kFailed;
    }
  }
  const auto backups = DataManager::BackupKeys();
  std::cout << "backups:     ";
  if (backups.empty()) std::cout << "none\n";
  else std::cout << backups.size() << ", latest " << backups.back() << "\n";
  if (const auto copies = eng::SettingsStore::DamagedCopies(store.path()); !copies.empty())
    std::cout << "damaged:     " << copies.size() << " copies of damaged store files, latest " << copies.back()
              << " (see backups)\n";
  return code;
}

// Needs no cipher, because the text is written as stored. A record that cannot be decrypted can
// thus still be exported.
int Export(const Options& o, eng::SettingsStore& store) {
  const std::string key = o.backupKey.empty() ? DataManager::PlayerKey : o.backupKey;
  // Without the prefix test, --backup could name any other entry of the store. A wrong prefix is
  // bad usage (2), while a well-formed key that is not stored is a failed command (1).
  if (!o.backupKey.empty() && o.backupKey.rfind(DataManager::BackupPrefix, 0) != 0)
    return Fail(kUsage, "'" + o.backupKey + "' is not a backup key (see 'farm-cli save backups')");
  if (!store.HasKey(key)) return Fail(kFailed, "nothing stored under " + key);
  std::ofstream f(o.operands[0], std::ios::binary | std::ios::trunc);
  f << store.GetString(key);
  // Closing flushes the buffer, so the test below also sees a late write error such as a full
  // disk. A file that never opened fails the same test.
  f.close();
  if (!f) return Fail(kFailed, "cannot write " + o.operands[0]);
  std::cout << key << " written to " << o.operands[0] << "\n";
  return kOk;
}

// Builds the complete new record in canonical first, then backs up the old one, then writes. A
// file that fails any check leaves the store as it was.
int Import(const Options& o, eng::SettingsStore& store, const Cryption& cipher) {
  std::ifstream f(o.operands[0], std::ios::binary);
  if (!f) return Fail(kFailed, "cannot read " + o.operands[0]);
  std::stringstream buf;
  buf << f.rdbuf();
  // The loop below trims the end, since an editor may add a newline to an exported text and
  // decryption takes the text as a whole.
  std::string text = buf.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();

  // Read all of it before anything is written; its farms are checked against the farm tables.
  TableManager::Init();
  std::string canonical;
  try {
    // Text whose first non-blank character is '{' is taken as plain JSON, and everything else goes
    // through decryption. The npos test must come first, or a blank text would be indexed out of
    // range.
    const bool plain =
        text.find_first_not_of(" \t\r\n") != std::string::npos && text[text.find_first_not_of(" \t\r\n")] == '{';
    const std::string json = plain ? text : cipher.ConductDecrypt(text);
    const ordered_json record = ordered_json::parse(json);
    if (!record.is_object()) throw std::runtime_error("the record is not a JSON object");
    const PlayerData read = DataManager::ReadPlayerData(json);
    // NotImportable returns a reason, or an empty string when the record is acceptable. Throwing
    // the reason sends it through the same catch as a parse error, so both give one form of
    // message.
    if (const std::string why = RecordCheck::NotImportable(read); !why.empty()) throw std::runtime_error(why);
    // Stored in the game's own form, as its next save would write it.
    canonical = DataManager::WritePlayerData(read);
  } catch (const std::exception& e) {
    return Fail(kFailed,
                o.operands[0] + " is not a player record that can be imported (" + e.what() + "); nothing changed");
  }
  // A store without a player skips the backup. Unlike New, nothing is deleted here, because
  // SetString below replaces the value under the same key.
  if (store.HasKey(DataManager::PlayerKey)) {
    const std::string key = DataManager::StoreBackup(store.GetString(DataManager::PlayerKey));
    if (key.empty()) return Fail(kFailed, "could not keep a backup of the stored player; nothing changed");
    std::cout << "previous player kept under " << key << "\n";
  }
  // The record is encrypted with the current deployment's save key, so one imported as plain JSON
  // is also stored encrypted.
  if (!store.SetString(DataManager::PlayerKey, cipher.ConductEncryption(canonical)))
    return Fail(kFailed, "the store refused the write");
  std::cout << "player record imported from " << o.operands[0] << "\n";
  return kOk;
}

// What a kept player record holds, in a few words.
std::string RecordState(const Cryption& cipher, const std::string& text) {
  // Missing fields give "?" and level 0, but a field of the wrong type makes value() throw, so a
  // record with PlayerLevel as text counts as unreadable, like one that fails to decrypt.
  try {
    const ordered_json j = Decrypt(cipher, text);
    return "readable, player " + j.value("Id", std::string("?")) + ", level " +
           std::to_string(j.value("PlayerLevel", 0));
  } catch (const std::exception&) {
    return "unreadable";
  }
}

// Lists two kinds of copies: player records kept inside the store, and damaged store files beside
// it. Unreadable ones are described in their line and do not change the exit code.
int Backups(eng::SettingsStore& store, const Cryption& cipher) {
  const auto keys = DataManager::BackupKeys();
  const auto copies = eng::SettingsStore::DamagedCopies(store.path());
  if (keys.empty() && copies.empty()) {
    std::cout << "no backups in " << store.path() << "\n";
    return kOk;
  }
  for (const std::string& key : keys) {
    const std::string text = store.GetString(key);
    // The size is that of the stored text, not of the JSON inside it.
    std::cout << key << "  " << text.size() << " chars  " << RecordState(cipher, text) << "\n";
  }
  // Copies of damaged store files: what could still be read of them, as show would tell it.
  for (const std::string& copy : copies) {
    const auto entries = eng::SettingsStore::ReadDamagedCopy(copy);
    std::string player = "no player record";
    // The variant's type is tested before std::get, which would throw on another type and end the
    // listing. If several entries carry the player key, the last one is reported.
    for (const eng::SettingsEntry& e : entries)
      if (e.key == DataManager::PlayerKey && std::holds_alternative<std::string>(e.value))
        player = "player record " + RecordState(cipher, std::get<std::string>(e.value));
    std::cout << copy << "  damaged store, " << entries.size() << " entries readable, " << player << "\n";
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before Deploy::Load and any use of DataDir, which depend on the variable prefix and
  // folder name set here.
  AppIdentity::Apply();
  std::string error;
  const auto options = Parse(argc, argv, error);
  if (!options) {
    std::cerr << "farm-cli: " << error << "\n" << kUsageText;
    return kUsage;
  }
  const Options& o = *options;
  // The engine's log goes to stderr so that the output of show stays plain JSON.
  eng::Log::SetSink([](eng::LogLevel level, const std::string& line) {
    std::cerr << (level == eng::LogLevel::Error ? "error: " : "") << line << "\n";
  });
  if (!eng::Deploy::Load(o.deployFile)) return Fail(kSetup, "deployment settings unusable");
  // Checked before the store is opened, so an unusable key stops the run with no data touched.
  if (eng::Deploy::SaveKey().size() != 32)
    return Fail(kSetup, "the deployment's save key is missing or not 32 characters");
  if (!o.dataDir.empty()) eng::DataDir::Set(o.dataDir);

  // Reading a store never makes one: a mistyped folder is reported as holding no save.
  if (Reads(o)) {
    // The error_code overloads do not throw. A path that cannot be examined counts as not existing
    // and ends in the "no save" message.
    std::error_code ec;
    const std::string& dir = eng::DataDir::Path();
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
      return Fail(kSetup, dir + " is a file, not a data folder");
    if (!std::filesystem::exists(eng::DataDir::SettingsFileName(), ec))
      return Fail(kFailed, "no save in " + dir + " (there is no settings.db there)");
  }
  // The store is owned by the engine from here on, and the reference is what the handlers use. It
  // must be installed before they run, since DataManager's backup calls take no store argument.
  eng::SettingsStore& store = eng::InstallSettings(std::make_unique<eng::SettingsStore>(eng::DataDir::SettingsFile()));
  if (!store.ok() && !Reads(o)) return Fail(kSetup, store.error() + "; nothing changed");
  const Cryption cipher(eng::Deploy::SaveKey());

  int code = kOk;
  // The final else stands for backups, because Parse lets no other name through. A new command
  // needs a branch here as well as a place in Parse.
  if (o.command == "new") code = New(o, store);
  else if (o.command == "import") code = Import(o, store, cipher);
  else if (o.command == "show") code = o.json ? ShowJson(store, cipher) : Show(store, cipher);
  else if (o.command == "export") code = Export(o, store);
  else code = Backups(store, cipher);
  // A store that failed while the handler ran is caught here, so even a handler that returned 0
  // ends with 3.
  if (!store.ok()) return Fail(kSetup, store.error() + " (the output above is what could still be read)");
  return code;
}
