#pragma once
// The sound output: SDL_mixer on the machine's sound card, SDL's dummy audio driver when there is
// none, or a null device (headless runs and tests) that plays nothing but keeps time, so that a
// player is "playing" for the length of its clip either way.
#include <memory>
#include <string>

namespace eng {

class AudioClip;

class AudioDevice {
 public:
  enum class Mode { Null, Mixer };

  // Opens the mixer; falls back to the dummy driver (one info line; the sound library's complaints
  // about a missing card stay off stderr), then to the null device. Safe to call twice.
  static Mode Open(bool wantSound);
  static void Close();
  static Mode mode();

  // Loads assets/sounds/<name>.ogg or .wav; nothing when no such file can be read.
  static std::shared_ptr<AudioClip> LoadClip(const std::string& name);
};

}  // namespace eng
