// Opening sound on whatever this machine has, as a windowed game start does: the driver SDL picks
// (no SDL_AUDIODRIVER), and on a machine without a sound card the silent fallback.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Sends everything written to stderr (fd 2, where C libraries print) to a file while alive.
class StderrToFile {
 public:
  explicit StderrToFile(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(2);
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      dup2(fileno(f), 2);
      std::fclose(f);
    }
  }
  ~StderrToFile() { Restore(); }
  std::string Restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
    std::ifstream in(path_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
  int saved_ = -1;
};

TEST(AudioFallback, OpensQuietlyAndSaysOnceWhenThereIsNoSoundCard) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
  // Twice: the fallback must not stick, the second start probes the machine again.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    testing_support::LogCapture log;
    StderrToFile capture(dir.path() + "/stderr.txt");
    const eng::AudioDevice::Mode mode = eng::AudioDevice::Open(true);
    const char* current = SDL_GetCurrentAudioDriver();
    const std::string driverName = current ? current : "";
    eng::AudioDevice::Close();
    const std::string printed = capture.Restore();

    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(mode, eng::AudioDevice::Mode::Mixer) << "the dummy driver runs the mixer when there is no card";
    int fallbackLines = 0;
    for (const std::string& line : log.Infos())
      fallbackLines += line.rfind("audio: no sound card, playing silently", 0) == 0;
    // One line in the game's log when it fell back, none when a card (or sound server) played.
    EXPECT_EQ(fallbackLines, driverName == "dummy" ? 1 : 0) << "driver " << driverName;
  }
}

}  // namespace
