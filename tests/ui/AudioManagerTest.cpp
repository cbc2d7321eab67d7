// Music and effects: the two stored switches, the shared pool of players, missing clips.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Node.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "ui/AudioManager.h"

namespace {

// Each test makes its own manager through Create, after preparing whatever stored settings it
// wants the manager to find.
class AudioManagerTest : public ::testing::Test {
 protected:
  // Replaces any earlier manager. A test that also swaps the settings store resets node_ first, so
  // the old manager is gone before its store is.
  AudioManager* Create() {
    node_ = std::make_unique<eng::Node>("audio");
    return node_->AddComponent<AudioManager>(AudioManager::LoadClips(AudioManager::GameClipNames()));
  }
  // Counts the players now sounding the named clip. The clip is checked for null because a player
  // may exist without one.
  static size_t Playing(const AudioManager& a, const std::string& clip) {
    size_t n = 0;
    for (const auto& s : a.AudioSources())
      if (s->IsPlaying() && s->clip && s->clip->name() == clip) ++n;
    return n;
  }

  testing_support::LogCapture log;
  std::unique_ptr<eng::Node> node_;
};

// Also pins the defaults: with nothing stored, both switches read 0, which means on.
TEST_F(AudioManagerTest, LoadsEveryGameClip) {
  AudioManager* audio = Create();
  for (const std::string& name : AudioManager::GameClipNames()) EXPECT_NE(audio->GetClip(name), nullptr) << name;
  EXPECT_EQ(audio->GetSoundInfo(), 0);
  EXPECT_EQ(audio->GetSoundEffectInfo(), 0);
}

TEST_F(AudioManagerTest, StoredMusicOffSilencesMusicButNotEffects) {
  // The stored value is inverted: 1 means off and 0 means on. It is written before Create so that
  // the manager starts with music off.
  eng::Settings().SetInt("sound", 1);
  AudioManager* audio = Create();
  audio->PlayMain();
  audio->PlayLogin();
  EXPECT_EQ(Playing(*audio, "main"), 0u);
  audio->Click();
  EXPECT_EQ(Playing(*audio, "click"), 1u);
  audio->StopMain();  // nothing holds the music: nothing happens
  EXPECT_EQ(Playing(*audio, "click"), 1u);
}

// Music takes player 0, and the two effects take 1 and 2 because no player is idle yet. Once the
// music stops, the next effect reuses player 0 and the pool stays at 3.
TEST_F(AudioManagerTest, EffectsStartedInOneFrameUseTwoPlayersAndIdlePlayersAreReused) {
  AudioManager* audio = Create();
  audio->PlayMain();
  audio->PlayMoney();
  audio->Roulette();
  ASSERT_EQ(audio->AudioSources().size(), 3u);
  EXPECT_FLOAT_EQ(audio->AudioSources()[0]->volume, 0.8f);
  EXPECT_TRUE(audio->AudioSources()[0]->loop);
  EXPECT_FLOAT_EQ(audio->AudioSources()[1]->volume, 0.25f);
  EXPECT_EQ(audio->AudioSources()[2]->clip->name(), "turntable");

  // StopLogin also stops music that was started by PlayMain.
  audio->StopLogin();
  EXPECT_FALSE(audio->AudioSources()[0]->IsPlaying());
  audio->Click();  // the stopped music player is the first idle one
  EXPECT_EQ(audio->AudioSources().size(), 3u);
  EXPECT_EQ(audio->AudioSources()[0]->clip->name(), "click");
}

// Turning music on starts the main clip and turning it off stops it. Reading the setting with a
// default of -1 shows that a value was really written, since a missing key would give -1.
TEST_F(AudioManagerTest, SwitchingMusicStartsAndStopsItAndStoresTheSwitch) {
  AudioManager* audio = Create();
  audio->ChangeSoundStates(false);
  EXPECT_EQ(eng::Settings().GetInt("sound", -1), 1);
  EXPECT_EQ(audio->GetSoundInfo(), 1);
  EXPECT_EQ(Playing(*audio, "main"), 0u);
  audio->ChangeSoundStates(true);
  audio->ChangeSoundStates(true);  // already on: still one music
  EXPECT_EQ(Playing(*audio, "main"), 1u);
  EXPECT_EQ(eng::Settings().GetInt("sound", -1), 0);
  audio->ChangeSoundStates(false);
  EXPECT_EQ(Playing(*audio, "main"), 0u);
}

// The effect switch is consulted when an effect starts: the roulette sound already playing goes
// on, while the later click stays silent.
TEST_F(AudioManagerTest, SwitchingEffectsOffKeepsPlayingEffects) {
  AudioManager* audio = Create();
  audio->Roulette();
  audio->ChangeSoundEffectStates(false);
  EXPECT_EQ(Playing(*audio, "turntable"), 1u);
  audio->Click();
  EXPECT_EQ(Playing(*audio, "click"), 0u);
  audio->PlayMain();  // music is not gated by the effect switch
  EXPECT_EQ(Playing(*audio, "main"), 1u);
}

TEST_F(AudioManagerTest, SwitchesSurviveARestart) {
  testing_support::TempDir dir;
  const std::string file = dir.File("settings.db");
  // Both music values are tried with effects off, so a mix-up of the two stored switches would
  // show in one of the passes.
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn);
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
    AudioManager* audio = Create();
    audio->ChangeSoundEffectStates(false);
    audio->ChangeSoundStates(musicOn);
    // The manager goes before the store is replaced, as it would when the game ends.
    node_.reset();
    // The game ends; the next start opens the same file again.
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(file));
    audio = Create();
    EXPECT_EQ(audio->GetSoundEffectInfo(), 1);
    EXPECT_EQ(audio->GetSoundInfo(), musicOn ? 0 : 1);
    audio->Click();
    EXPECT_EQ(Playing(*audio, "click"), 0u);
    // The file is shared by both passes, so effects are switched back on before the next one.
    audio->ChangeSoundEffectStates(true);
    node_.reset();
  }
}

// A missing clip still leaves one player in the pool, but that player is not sounding.
TEST_F(AudioManagerTest, UnknownClipLogsAndPlaysNothing) {
  AudioManager* audio = Create();
  audio->PlayEffectAudio("nosuch");
  EXPECT_TRUE(log.ExpectError("audio is not found 404 : nosuch"));
  ASSERT_EQ(audio->AudioSources().size(), 1u);
  EXPECT_FALSE(audio->AudioSources()[0]->IsPlaying());
}

}  // namespace
