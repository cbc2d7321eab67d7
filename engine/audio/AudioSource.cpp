/*
 * Plays a clip on a mixer channel, or just times it on the steady clock when it has none. Play
 * records the start, IsPlaying asks whichever of the two applies, and Stop resets to idle.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace eng {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  started_ = true;
  startedAt_ = std::chrono::steady_clock::now();
  if (AudioDevice::mode() == AudioDevice::Mode::Mixer && clip->chunk()) {
    // With no free channel this yields -1, and IsPlaying falls back to the clock.
    channel_ = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
    if (channel_ >= 0)
      Mix_Volume(channel_, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
  }
}

void AudioSource::Stop() {
  // Mix_HaltChannel(-1) would halt every channel, so an unset channel_ must not reach it.
  if (channel_ >= 0 && AudioDevice::mode() == AudioDevice::Mode::Mixer) Mix_HaltChannel(channel_);
  channel_ = -1;
  started_ = false;
}

bool AudioSource::IsPlaying() const {
  if (!started_) return false;
  if (AudioDevice::mode() == AudioDevice::Mode::Mixer && channel_ >= 0) {
    // The channel may have been reused by another source once this clip ended.
    return Mix_Playing(channel_) && Mix_GetChunk(channel_) == clip->chunk();
  }
  if (loop) return true;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startedAt_;
  return elapsed.count() < clip->seconds();
}

}  // namespace eng
