/*
 * Plays named clips on a growing pool of audio sources, with separate switches for music and
 * effects. Awake must run before playback because it fills the name index and loads the switches;
 * Play then looks up the clip and hands it to the first idle source. The switches gate only the
 * start of a sound, except that turning music off also stops the main clip.
 */
#include "ui/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "common/Log.h"
#include "engine/io/SettingsStore.h"

const std::vector<std::string>& AudioManager::GameClipNames() {
  static const std::vector<std::string> names{"main", "click", "money", "turntable"};
  return names;
}

std::vector<std::shared_ptr<eng::AudioClip>> AudioManager::LoadClips(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<eng::AudioClip>> clips;
  for (const std::string& name : names) {
    if (auto clip = eng::AudioDevice::LoadClip(name)) clips.push_back(std::move(clip));
    else eng::Log::Error("audio clip cannot be loaded: " + name);
  }
  return clips;
}

void AudioManager::Awake() {
  _soundIsOn = eng::Settings().GetInt(SoundKey, 0);
  _soundEffectIsOn = eng::Settings().GetInt(SoundEffectKey, 0);
  // With two clips of the same name, the later one in the list wins.
  for (const auto& clip : AudioClipList)
    if (clip) _dic[clip->name()] = clip;
}

std::shared_ptr<eng::AudioClip> AudioManager::GetClip(const std::string& clipName) const {
  auto it = _dic.find(clipName);
  if (it != _dic.end()) return it->second;
  eng::Log::Error("audio is not found 404 : " + clipName);
  return nullptr;
}

void AudioManager::Play(const std::string& audioName, float volume, bool loop) {
  eng::AudioSource* source = nullptr;
  for (const auto& s : _audioSourceList) {
    if (!s->IsPlaying()) {
      source = s.get();
      break;
    }
  }
  // Every player is busy, or there are none yet, so the pool grows by one and the new player stays
  // for reuse.
  if (!source) {
    _audioSourceList.push_back(std::make_unique<eng::AudioSource>());
    source = _audioSourceList.back().get();
  }
  // An unknown name leaves a null clip on the player, which is why StopClip and IsPlayingClip test
  // clip before asking its name.
  source->clip = GetClip(audioName);
  source->volume = volume;
  source->loop = loop;
  source->Play();
}

void AudioManager::PlayAudio(const std::string& audioName, float volume, bool loop) {
  if (_soundIsOn == 1) return;
  Play(audioName, volume, loop);
}

void AudioManager::PlayEffectAudio(const std::string& audioName, float volume, bool loop) {
  if (_soundEffectIsOn == 1) return;
  Play(audioName, volume, loop);
}

void AudioManager::StopClip(const std::string& clipName) {
  for (const auto& s : _audioSourceList) {
    if (s->clip && s->clip->name() == clipName && s->IsPlaying()) {
      s->Stop();
      return;
    }
  }
}

bool AudioManager::IsPlayingClip(const std::string& clipName) const {
  for (const auto& s : _audioSourceList)
    if (s->clip && s->clip->name() == clipName && s->IsPlaying()) return true;
  return false;
}

void AudioManager::PlayMain() { PlayAudio("main", 0.8f, true); }
void AudioManager::PlayLogin() { PlayAudio("main", 0.8f, true); }
void AudioManager::StopLogin() { StopClip("main"); }
void AudioManager::StopMain() { StopClip("main"); }
void AudioManager::Click() { PlayEffectAudio("click", 1.0f); }
void AudioManager::PlayMoney() { PlayEffectAudio("money", 0.25f); }
void AudioManager::Roulette() { PlayEffectAudio("turntable", 1.0f); }

void AudioManager::ChangeSoundStates(bool isOn) {
  // Set before PlayMain, because PlayAudio returns at once while the stored value is 1.
  _soundIsOn = isOn ? 0 : 1;
  if (isOn) {
    if (!IsPlayingClip("main")) PlayMain();  // switching on twice must not start a second music
  } else StopMain();
  eng::Settings().SetInt(SoundKey, _soundIsOn);
}

void AudioManager::ChangeSoundEffectStates(bool isOn) {
  // Effects already sounding play on; the switch is read only when a new one starts.
  _soundEffectIsOn = isOn ? 0 : 1;
  eng::Settings().SetInt(SoundEffectKey, _soundEffectIsOn);
}
