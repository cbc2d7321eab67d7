#pragma once
// One loaded sound: its name, its length, and (with a mixer) the decoded samples.
#include <string>

struct Mix_Chunk;

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, Mix_Chunk* chunk, double seconds)
      : name_(std::move(name)), chunk_(chunk), seconds_(seconds) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double seconds() const { return seconds_; }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  double seconds_;
};

}  // namespace eng
