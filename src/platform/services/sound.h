#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quindle::platform {

// SDL_mixer's sound, opaque to game code (platform/sdl.h converts it).
struct NativeSound;

class Runtime;

// Channel 0 plays on any free channel, 1 .. Sound::channels on that channel (stopping what it
// played). Loops 0 plays once, n plays n more times, -1 repeats until stopped.
struct PlayOptions {
  int channel = 0;
  int loops = 0;
};

// A short sound loaded once. Scene code holds it through a SoundHandle; once freed it stays
// silent for good, whoever still holds a copy of the handle.
class LoadedSound {
 public:
  // `readable` is false for a file that could not be loaded: it is never played, not even in
  // the event log.
  LoadedSound(std::string file, NativeSound* chunk, bool readable = true);
  ~LoadedSound();
  LoadedSound(const LoadedSound&) = delete;
  LoadedSound& operator=(const LoadedSound&) = delete;

  const std::string& file() const { return file_; }
  bool freed() const { return freed_; }
  bool readable() const { return readable_; }

 private:
  friend class Sound;
  void release();

  std::string file_;
  NativeSound* chunk_;
  bool readable_;
  bool freed_ = false;
};

using SoundHandle = std::shared_ptr<LoadedSound>;

// The runtime's sound service (SDL2_mixer). Every play and stop-all is written to the event log
// ("play chime.wav", "stop-all"), so a headless run shows what would be heard. Without an audio
// device the game goes on silently, the plays still logged; a file that cannot be read is named
// on stderr once and its plays are not logged, since nothing would be heard anywhere.
class Sound {
 public:
  static constexpr int channels = 16;

  explicit Sound(Runtime& runtime);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // A file under the asset root, by its plain name ("chime.wav"). Never null: a file that
  // cannot be read gives a handle that plays nothing.
  SoundHandle load(std::string_view file);
  // Returns the channel it plays on (1 .. channels), or 0 when nothing is heard.
  int play(const SoundHandle& sound, PlayOptions options = {});
  // Stops every channel; the sounds stay loaded and can be played again.
  void stopAll();
  // Stops the sound wherever it plays, releases it and empties the caller's handle.
  void free(SoundHandle& sound);

  bool deviceOpen() const { return open_; }

  // The loudness of every channel, 0 (silent) to 1 (as loud as the sounds are); 1 at start.
  double masterVolume() const { return masterVolume_; }
  // Any value is taken and kept within 0 to 1; not a number changes nothing.
  void setMasterVolume(double volume);

 private:
  Runtime& runtime_;
  bool open_ = false;
  double masterVolume_ = 1;
  std::vector<std::weak_ptr<LoadedSound>> loaded_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace quindle::platform
