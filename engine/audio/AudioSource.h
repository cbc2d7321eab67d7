#pragma once
// A player of one clip at a time (volume, loop). Players are reused: IsPlaying tells whether this one
// is busy.
#include <chrono>
#include <memory>

namespace eng {

class AudioClip;

class AudioSource {
 public:
  AudioSource() = default;
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;

  void Play();  // a player without a clip starts silent and is not playing
  void Stop();
  bool IsPlaying() const;

 private:
  int channel_ = -1;
  bool started_ = false;
  std::chrono::steady_clock::time_point startedAt_{};
};

}  // namespace eng
