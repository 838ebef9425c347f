#include "platform/services/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "platform/config.h"
#include "platform/runtime.h"
#include "platform/sdl.h"
#include "platform/services/files.h"

namespace quindle::platform {

namespace {

// The game's sounds are short: a file that would play longer decoded is damaged or hostile, and
// decoded for the device it could take gigabytes.
constexpr double kLongestSoundSeconds = 60;
// Far above what a minute of any sound takes as a file.
constexpr std::size_t kLargestSoundFile = 64 * 1024 * 1024;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count; i-- > 0;) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// How long a RIFF WAVE file says it plays, from its format and the size of its data; none when
// it is not such a file or says no more than its data's size.
std::optional<double> wavSeconds(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<std::uint32_t> bytesPerSecond, dataBytes;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = littleEndian(bytes, at + 4, 4);
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
      const std::uint32_t rate = littleEndian(bytes, at + 12, 4);
      const std::uint32_t blockAlign = littleEndian(bytes, at + 20, 2);
      bytesPerSecond = rate * std::max<std::uint32_t>(blockAlign, 1);
    } else if (id == "data") {
      // A data chunk may claim more than the file holds; the decoder reads what is there.
      dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, bytes.size() - at - 8));
      break;
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  if (!bytesPerSecond || !dataBytes) return std::nullopt;
  if (*bytesPerSecond == 0) return kLongestSoundSeconds * 2;
  return static_cast<double>(*dataBytes) / *bytesPerSecond;
}

// How long a decoded chunk plays on the open device.
double chunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
    return 0;
  }
  const double bytesPerSecond =
      static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0;
}

// The file decoded for the device, or why not.
Mix_Chunk* decodeSound(const std::string& path, std::string& why) {
  const OpenedFile opened = openRegularFile(path);
  if (!opened.ok()) {
    why = unreadableReason(opened);
    return nullptr;
  }
  const ReadResult read = readFile(opened, path, kLargestSoundFile);
  if (!read.ok()) {
    why = read.error;
    return nullptr;
  }
  if (read.truncated) {
    why = "larger than " + std::to_string(kLargestSoundFile) + " bytes";
    return nullptr;
  }
  auto tooLong = [&](double seconds) {
    why = "it would play " + std::to_string(static_cast<long long>(seconds)) +
          " s, longer than a sound of the game may";
  };
  if (const auto seconds = wavSeconds(read.content); seconds && *seconds > kLongestSoundSeconds) {
    tooLong(*seconds);
    return nullptr;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(read.content.data(), static_cast<int>(read.content.size()));
  Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
  if (!chunk) {
    why = Mix_GetError();
    return nullptr;
  }
  if (const double seconds = chunkSeconds(*chunk); seconds > kLongestSoundSeconds) {
    Mix_FreeChunk(chunk);
    tooLong(seconds);
    return nullptr;
  }
  return chunk;
}

}  // namespace

LoadedSound::LoadedSound(std::string file, NativeSound* chunk, bool readable)
    : file_(std::move(file)), chunk_(chunk), readable_(readable) {}

LoadedSound::~LoadedSound() { release(); }

void LoadedSound::release() {
  freed_ = true;
  if (chunk_) Mix_FreeChunk(sdl(chunk_));
  chunk_ = nullptr;
}

Sound::Sound(Runtime& runtime) : runtime_(runtime) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "quindle: no sound: %s\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "quindle: no sound: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(channels);
  open_ = true;
  // The mixer keeps its master volume from an earlier opening.
  setMasterVolume(masterVolume_);
}

Sound::~Sound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Handles may outlive the mixer: their chunks go while it is still open.
  for (const auto& weak : loaded_) {
    if (auto sound = weak.lock()) sound->release();
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle Sound::load(std::string_view file) {
  std::erase_if(loaded_, [](const auto& weak) { return weak.expired(); });
  const std::string path = assetPath(runtime_.renderer().textures().assetRoot(), file);
  Mix_Chunk* chunk = nullptr;
  std::error_code ec;
  const bool found = std::filesystem::is_regular_file(path, ec);
  bool readable = found;
  std::string why = "no such file";
  if (open_ && found) {
    try {
      chunk = decodeSound(path, why);
    } catch (const std::bad_alloc&) {
      why = "not enough memory to decode it";
    }
    readable = chunk != nullptr;
  }
  if (!readable && reported_.insert(std::string(file)).second &&
      !runtime_.renderer().textures().assetsMissing(file)) {
    std::fprintf(stderr, "quindle: cannot load the sound %s: %s\n", path.c_str(), why.c_str());
  }
  auto sound = std::make_shared<LoadedSound>(std::string(file), native(chunk), readable);
  loaded_.push_back(sound);
  return sound;
}

int Sound::play(const SoundHandle& sound, PlayOptions options) {
  if (!sound || sound->freed() || !sound->readable()) return 0;
  runtime_.log().record("play " + sound->file());
  if (!sound->chunk_) return 0;
  const int channel =
      options.channel >= 1 && options.channel <= channels ? options.channel - 1 : -1;
  const int loops = std::max(options.loops, -1);
  const int played = Mix_PlayChannel(channel, sdl(sound->chunk_), loops);
  return played < 0 ? 0 : played + 1;
}

void Sound::stopAll() {
  runtime_.log().record("stop-all");
  if (open_) Mix_HaltChannel(-1);
}

void Sound::setMasterVolume(double volume) {
  if (std::isnan(volume)) return;
  masterVolume_ = std::clamp(volume, 0.0, 1.0);
  if (open_) Mix_MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

void Sound::free(SoundHandle& sound) {
  if (sound) sound->release();
  sound.reset();
}

}  // namespace quindle::platform
