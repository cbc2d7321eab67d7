#pragma once
// Music and sound effects. Both share one pool of players, created on demand and reused once idle.
// Two switches, stored as ints in the settings ("sound" for music, "soundEffect" for effects;
// 0 = on, 1 = off, absent = on), survive restarts.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/SingletonBehaviour.h"

class AudioManager : public SingletonBehaviour<AudioManager> {
 public:
  static constexpr const char* SoundKey = "sound";
  static constexpr const char* SoundEffectKey = "soundEffect";

  // The clips the game's code plays: "main" (music), "click", "money", "turntable".
  static const std::vector<std::string>& GameClipNames();
  // Loads the named clips from assets/sounds (a clip that cannot be read is left out and logged).
  static std::vector<std::shared_ptr<eng::AudioClip>> LoadClips(const std::vector<std::string>& names);

  explicit AudioManager(std::vector<std::shared_ptr<eng::AudioClip>> clips = {}) : AudioClipList(std::move(clips)) {}

  std::vector<std::shared_ptr<eng::AudioClip>> AudioClipList;

  // Reads the two switches and indexes the clips by name.
  void Awake() override;

  // Music (silent while the music switch is off) and effects (silent while effects are off).
  void PlayAudio(const std::string& audioName, float volume = 1.0f, bool loop = false);
  void PlayEffectAudio(const std::string& audioName, float volume = 1.0f, bool loop = false);
  // The clip of that name; logs "audio is not found 404 : <name>" and answers nullptr when absent.
  std::shared_ptr<eng::AudioClip> GetClip(const std::string& clipName) const;

  void PlayMain();   // music "main" at 0.8, looped
  void PlayLogin();  // the same music, in the start scene
  void StopLogin();  // stops the first player playing "main"
  void StopMain();
  void Click();      // effect "click" at 1.0
  void PlayMoney();  // effect "money" at 0.25
  void Roulette();   // effect "turntable" at 1.0

  void ChangeSoundStates(bool isOn);
  void ChangeSoundEffectStates(bool isOn);
  int GetSoundInfo() const { return _soundIsOn; }              // 0 = music on
  int GetSoundEffectInfo() const { return _soundEffectIsOn; }  // 0 = effects on

  bool IsPlayingClip(const std::string& clipName) const;
  const std::vector<std::unique_ptr<eng::AudioSource>>& AudioSources() const { return _audioSourceList; }

 private:
  void Play(const std::string& audioName, float volume, bool loop);
  void StopClip(const std::string& clipName);

  std::unordered_map<std::string, std::shared_ptr<eng::AudioClip>> _dic;
  std::vector<std::unique_ptr<eng::AudioSource>> _audioSourceList;
  int _soundIsOn = 0;
  int _soundEffectIsOn = 0;
};
