#pragma once
// A recorded session of the main scene, as support replays it: the seed, the clock and the stored
// settings when the scene was built (the start state), the phone SDK profile, then every frame's
// length and pointer input in order, the answers its requests took (AnswerJournal), and finally the
// stored player record the session ended with.
// The file is JSON lines: a header object, one array per frame ([dt] or [dt, [[kind, x, y], ...]]
// with kind 0 down, 1 move, 2 up), an answer object after the frame that took it ({"answer": number,
// "frame": n, "text": the answer under the save cipher}; without "text" no usable answer, "lost": true
// when none may have come) and an end
// object.
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/InputRecorder.h"
#include "engine/io/Clock.h"
#include "services/AnswerJournal.h"

namespace eng {
class Scene;
}
class NetWork;

struct SessionRecord {
  uint64_t seed = 0;
  eng::Clock::TimePoint start;
  std::string timeZone;  // TZ as the recording had it ("" = the system's)
  nlohmann::json profile = nlohmann::json::object();
  std::map<std::string, std::string> settings;
  std::vector<eng::RecordedFrame> frames;
  bool network = false;   // the game had its game-server client (older recordings: none)
  bool loggedIn = false;  // and it was logged in
  // The answers taken, their text still under the save cipher.
  std::vector<TakenAnswer> answers;
  std::optional<std::string> endRecord;  // absent when the recording was cut off

  // Throws std::runtime_error naming the line that does not read.
  static SessionRecord Parse(std::istream& in);
};

// Writes a recording as it happens: Begin before the main scene is built (the start state, the seed
// put into the game's random generator, the clock fixed), Attach once it is, Finish when the game ends.
// One farm screen per recording: a later one (a scene reload) is not recorded.
class SessionRecorder {
 public:
  explicit SessionRecorder(const std::string& path);
  ~SessionRecorder();
  bool ok() const { return static_cast<bool>(out_); }

  // net: the game's game-server client, if it has one (a replay then gives it the recorded answers,
  // logged in as it was).
  void Begin(uint64_t seed, const nlohmann::json& profile, const NetWork* net);
  void Attach(const eng::Scene& scene);
  // Writes the end line with the stored player record and stops recording.
  void Finish();

 private:
  std::ofstream out_;
  bool begun_ = false, attached_ = false, finished_ = false;
};
