#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "common/Log.h"
#include "common/Resources.h"

namespace eng {
namespace {
AudioDevice::Mode g_mode = AudioDevice::Mode::Null;
bool g_open = false;

// libasound reports each failed probe of a missing sound card on stderr through its error handler
// (eight lines on a machine without one). SDL loads the library at run time, so we load the same
// one the same way and route its reports nowhere while the mixer opens; SDL's error says why when
// nothing could be opened. The library stays loaded: it keeps its parsed configuration in globals.
class QuietAlsa {
 public:
  QuietAlsa() {
    if (SetHandler set = Setter()) set(&Discard);
  }
  ~QuietAlsa() {
    if (SetHandler set = Setter()) set(nullptr);  // back to the library's own handler
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
  using SetHandler = int (*)(Handler);
  static void Discard(const char*, int, const char*, int, const char*, ...) {}
  static void* Library() {
#ifdef __EMSCRIPTEN__
    return nullptr;  // a page has no sound library to quiet, and no dynamic loading
#else
    static void* const lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    return lib;
#endif
  }
  static SetHandler Setter() {
    static const SetHandler set =
        Library() ? reinterpret_cast<SetHandler>(dlsym(Library(), "snd_lib_error_set_handler")) : nullptr;
    return set;
  }

 public:
  // Whether the library is there and finds no sound card (false when it cannot tell).
  static bool NoCard() {
    using CardNext = int (*)(int*);
    const auto next = Library() ? reinterpret_cast<CardNext>(dlsym(Library(), "snd_card_next")) : nullptr;
    int card = -1;
    return next && next(&card) == 0 && card < 0;
  }
};

// SDL's ALSA driver starts a device-watching thread that a shutdown waits for (up to a tenth of a
// second, more while it reads its configuration): on a machine with no card, leave it out of the
// drivers SDL tries, and sndio too, which plays through ALSA here (and leaks what ALSA gives it when
// that fails). The other real ones are still tried, then the silent one. A driver the user named in
// SDL_AUDIODRIVER is left alone. Returns the list, "" for SDL's own order.
std::string DriversToTry() {
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if ((asked && *asked) || !QuietAlsa::NoCard()) return {};
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list.empty() ? "dummy" : list;
}

enum class Output { Card, Silent, None };

// Opens the mixer on the machine's output or, when there is none, on the dummy driver. *why gets
// SDL's reason when the machine's output could not be used.
Output OpenMixer(std::string* why) {
  QuietAlsa quiet;
  const std::string drivers = DriversToTry();
  if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!drivers.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened && drivers == "dummy") *why = "no sound card found";
  if (opened) return drivers == "dummy" ? Output::Silent : Output::Card;
  *why = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool silent = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next Open probes the machine again
  if (!silent) *why += std::string("; ") + SDL_GetError();
  return silent ? Output::Silent : Output::None;
}

// Length of a 16-bit PCM WAV or an OGG file, read from its header, for the null device.
double ClipSecondsFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char h[44] = {};
  if (!in.read(h, sizeof h)) return 0.5;
  if (std::string(h, 4) == "RIFF" && std::string(h + 8, 4) == "WAVE") {
    const auto u32 = [&](int o) {
      return static_cast<uint32_t>(static_cast<unsigned char>(h[o])) |
             static_cast<uint32_t>(static_cast<unsigned char>(h[o + 1])) << 8 |
             static_cast<uint32_t>(static_cast<unsigned char>(h[o + 2])) << 16 |
             static_cast<uint32_t>(static_cast<unsigned char>(h[o + 3])) << 24;
    };
    const uint32_t byteRate = u32(28), dataBytes = u32(40);
    if (byteRate > 0) return static_cast<double>(dataBytes) / byteRate;
  }
  return 0.5;
}
}  // namespace

AudioDevice::Mode AudioDevice::Open(bool wantSound) {
  if (g_open) return g_mode;
  g_open = true;
  g_mode = Mode::Null;
  if (wantSound) {
    std::string why;
    switch (OpenMixer(&why)) {
      case Output::Card:
        g_mode = Mode::Mixer;
        break;
      case Output::Silent:  // the mixer still runs (clip lengths, channels), on no card
        g_mode = Mode::Mixer;
        Log::Info("audio: no sound card, playing silently (" + why + ")");
        break;
      case Output::None:
        Log::Info("audio: no output device, sound is off (" + why + ")");
        break;
    }
  }
  if (g_mode == Mode::Mixer) Mix_AllocateChannels(16);
  return g_mode;
}

void AudioDevice::Close() {
  if (g_mode == Mode::Mixer) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g_mode = Mode::Null;
  g_open = false;
}

AudioDevice::Mode AudioDevice::mode() { return g_mode; }

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::string& name) {
  for (const char* ext : {".ogg", ".wav"}) {
    const std::string path = Resources::PathOf("sounds/" + name + ext);
    std::ifstream probe(path, std::ios::binary);
    if (!probe) continue;
    if (g_mode != Mode::Mixer) return std::make_shared<AudioClip>(name, nullptr, ClipSecondsFromFile(path));
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      Log::Error("audio: cannot decode " + path + ": " + Mix_GetError());
      return nullptr;
    }
    int freq = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &format, &channels);
    const double bytesPerSecond = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return std::make_shared<AudioClip>(name, chunk, chunk->alen / bytesPerSecond);
  }
  return nullptr;
}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace eng
