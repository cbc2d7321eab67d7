#pragma once
// Plays a recorded session back headless: the recorded start state in a new save store, the same
// seed, clock and SDK profile, then every frame with its recorded input; the session's end is the
// stored player record, which must be the recorded one byte for byte. Server answers are not part of
// a recording: a replay runs without the game server.
#include <string>

struct SessionRecord;

struct ReplayOutcome {
  bool readable = false;  // the file was a recorded session
  bool same = false;      // the save record matched
  std::string record;     // the stored player record the replay ended with
  std::string message;    // one line for a person
};

class Replay {
 public:
  static ReplayOutcome Play(const SessionRecord& session);
  static ReplayOutcome PlayFile(const std::string& path);
};
