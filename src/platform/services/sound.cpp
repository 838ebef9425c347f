#include "platform/services/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/config.h"
#include "platform/runtime.h"
#include "platform/sdl.h"

namespace quindle::platform {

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
  if (open_ && found) {
    chunk = Mix_LoadWAV(path.c_str());
    readable = chunk != nullptr;
  }
  if (!readable && reported_.insert(std::string(file)).second &&
      !runtime_.renderer().textures().assetsMissing(file)) {
    std::fprintf(stderr, "quindle: cannot load the sound %s: %s\n", path.c_str(),
                 found ? Mix_GetError() : "no such file");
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
