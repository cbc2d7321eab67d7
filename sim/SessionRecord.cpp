/*
 * Holds both ends of the recording format: Parse turns the lines back into a SessionRecord, and
 * SessionRecorder writes them while the game runs. Begin writes the header, the callbacks set up
 * in Attach add frame and answer lines as they happen, and Finish adds the end line. Frames carry
 * no number of their own; their place in the file gives it, so both ends must count from 0.
 */
#include "sim/SessionRecord.h"

#include <cstdlib>
#include <stdexcept>

#include "data/DataManager.h"
#include "engine/io/Random.h"
#include "engine/io/SettingsStore.h"
#include "services/NetWork.h"

namespace {

int KindCode(eng::PointerEvent::Type t) {
  switch (t) {
    case eng::PointerEvent::Type::Down:
      return 0;
    case eng::PointerEvent::Type::Move:
      return 1;
    case eng::PointerEvent::Type::Up:
      return 2;
  }
  return 0;
}

// The inverse of KindCode; a code other than 1 or 2 reads as Down.
eng::PointerEvent::Type KindOf(int code) {
  if (code == 1) return eng::PointerEvent::Type::Move;
  if (code == 2) return eng::PointerEvent::Type::Up;
  return eng::PointerEvent::Type::Down;
}

}  // namespace

// Blank lines are skipped but still counted, so the number in an error matches what an editor
// shows. The first line with text must be the header; later lines are told apart by shape: an
// array is a frame, an object with "answer" or "end" is one of those.
SessionRecord SessionRecord::Parse(std::istream& in) {
  SessionRecord r;
  std::string line;
  int64_t number = 0;
  bool header = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    try {
      const nlohmann::json j = nlohmann::json::parse(line);
      if (!header) {
        if (!j.is_object() || j.value("session", 0) != 1) throw std::runtime_error("not a recorded session");
        // Seed, start and settings are read with at() and must be present; the fields read with
        // value() fall back to a default.
        r.seed = j.at("seed").get<uint64_t>();
        // A raw count of the clock's own ticks, as Begin writes it, so the instant comes back
        // without rounding.
        r.start = eng::Clock::TimePoint(eng::Clock::TimePoint::duration(j.at("start").get<int64_t>()));
        r.timeZone = j.value("tz", std::string());
        r.profile = j.value("profile", nlohmann::json::object());
        r.settings = j.at("settings").get<std::map<std::string, std::string>>();
        r.network = j.value("network", false);
        r.loggedIn = j.value("loggedIn", false);
        header = true;
      } else if (j.is_array()) {
        eng::RecordedFrame f;
        f.frame = static_cast<int64_t>(r.frames.size());
        // [0.5, [[0, 10, 20], [2, 10, 20]]] is a frame of half a second with a press and a release
        // at (10, 20).
        f.dt = j.at(0).get<float>();
        if (j.size() > 1)
          for (const auto& p : j.at(1)) f.pointers.push_back({KindOf(p.at(0).get<int>()), {p.at(1), p.at(2)}});
        r.frames.push_back(std::move(f));
      } else if (j.is_object() && j.contains("answer")) {
        TakenAnswer a{j.at("answer").get<int64_t>(), j.at("frame").get<int64_t>(), std::nullopt};
        if (j.contains("text")) a.text = j.at("text").get<std::string>();
        a.lost = j.value("lost", false);
        r.answers.push_back(std::move(a));
      } else if (j.is_object() && j.contains("end")) {
        // Three frame lines need an end count of 3, so a recording with frame lines dropped or
        // doubled is refused.
        if (j.at("end").get<int64_t>() != static_cast<int64_t>(r.frames.size()))
          throw std::runtime_error("the end line counts another number of frames");
        r.endRecord = j.at("record").get<std::string>();
      } else {
        throw std::runtime_error("neither a frame nor the end");
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (!header) throw std::runtime_error("empty file");
  return r;
}

SessionRecorder::SessionRecorder(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}

SessionRecorder::~SessionRecorder() { Finish(); }

void SessionRecorder::Begin(uint64_t seed, const nlohmann::json& profile, const NetWork* net) {
  if (begun_) return;  // one farm screen per recording: a second one is not recorded
  begun_ = true;
  eng::Random::SeedEverything(seed);
  // Sets the clock to its own present reading, so the start written below is the instant the
  // session runs on from.
  eng::Clock::SetNow(eng::Clock::Now());
  // The save store holds counters it has not written yet (online time): the start state is what it
  // holds, so it is written first. A recording may begin before the game opens (no store yet).
  if (DataManager* dm = DataManager::Running() ? DataManager::Instance() : nullptr; dm && dm->PlayerData()) {
    dm->SavePlayerData();
    dm->SavePublicData();
  }
  nlohmann::ordered_json h;
  h["session"] = 1;
  h["seed"] = seed;
  h["start"] = static_cast<int64_t>(eng::Clock::Now().time_since_epoch().count());
  // An unset TZ is written as an empty string, which makes a replay keep the zone it is run in.
  const char* tz = std::getenv("TZ");
  h["tz"] = tz ? tz : "";
  h["profile"] = profile;
  h["network"] = net != nullptr;
  h["loggedIn"] = net && net->Connected();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  // Read after the saves above, so the copied settings include what they wrote.
  for (const std::string& key : eng::Settings().Keys()) settings[key] = eng::Settings().GetString(key);
  h["settings"] = settings;
  out_ << h.dump() << "\n";
}

// Call after Begin, since the header has to be the first line and Finish does nothing without it.
// The callbacks hold this recorder's address, so it must stay in place until Finish stops them.
void SessionRecorder::Attach(const eng::Scene& scene) {
  if (attached_) return;
  attached_ = true;
  eng::InputRecorder::Start(&scene, [this](const eng::RecordedFrame& f) {
    // The float widens to a double exactly and the JSON text keeps enough digits to read it back,
    // so a replay steps by the same dt.
    nlohmann::json line = nlohmann::json::array({f.dt});
    if (!f.pointers.empty()) {
      nlohmann::json pointers = nlohmann::json::array();
      for (const eng::PointerEvent& p : f.pointers) pointers.push_back({KindCode(p.type), p.position.x, p.position.y});
      line.push_back(pointers);
    }
    out_ << line.dump() << "\n";
  });
  // The second callback numbers the answer's frame: with 3 frames counted it gives 2, the index
  // Parse gives the third frame.
  AnswerJournal::Record(
      [this](const TakenAnswer& a) {
        nlohmann::ordered_json line;
        line["answer"] = a.request;
        line["frame"] = a.frame;
        // Under the save cipher, as the stored record is: a login answer holds the session's keys.
        if (a.text) {
          line["text"] = DataManager::Running() ? DataManager::Instance()->encrypt(*a.text) : std::string();
        } else if (a.lost) {
          line["lost"] = true;
        }
        out_ << line.dump() << "\n";
      },
      [] { return eng::InputRecorder::Frames() - 1; });
}

// Runs once: the destructor calls it again after an explicit Finish, and finished_ keeps a second
// end line out.
void SessionRecorder::Finish() {
  if (finished_ || !begun_) return;
  finished_ = true;
  // Taken before Stop, so the count does not depend on what stopping leaves of it.
  const int64_t frames = eng::InputRecorder::Frames();
  eng::InputRecorder::Stop();
  AnswerJournal::Stop();
  nlohmann::ordered_json end;
  end["end"] = frames;
  // The stored text as it stands, not decrypted, because a replay compares it with its own stored
  // text byte for byte.
  end["record"] = eng::Settings().GetString(DataManager::PlayerKey);
  out_ << end.dump() << "\n";
  out_.flush();
}
