// The engine's own meeting point with SDL: only the engine's sources include it. Headers that
// game code sees name SDL's objects by opaque types of the engine, converted here.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <optional>

#include "platform/config.h"
#include "platform/host/input.h"

namespace quindle::platform {

class Runtime;
struct NativeFont;
struct NativeSound;

inline SDL_Renderer* sdl(NativeRenderer* r) { return reinterpret_cast<SDL_Renderer*>(r); }
inline NativeRenderer* native(SDL_Renderer* r) { return reinterpret_cast<NativeRenderer*>(r); }
inline SDL_Texture* sdl(NativeTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
inline NativeTexture* native(SDL_Texture* t) { return reinterpret_cast<NativeTexture*>(t); }
inline SDL_Surface* sdl(NativeSurface* s) { return reinterpret_cast<SDL_Surface*>(s); }
inline NativeSurface* native(SDL_Surface* s) { return reinterpret_cast<NativeSurface*>(s); }
inline TTF_Font* sdl(NativeFont* f) { return reinterpret_cast<TTF_Font*>(f); }
inline NativeFont* native(TTF_Font* f) { return reinterpret_cast<NativeFont*>(f); }
inline Mix_Chunk* sdl(NativeSound* s) { return reinterpret_cast<Mix_Chunk*>(s); }
inline NativeSound* native(Mix_Chunk* s) { return reinterpret_cast<NativeSound*>(s); }

// Mouse, finger, key and focus events of SDL in content units of the given letterbox; window
// coordinates are scaled to pixels by pixelsPerWindowUnit (high-density windows).
std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& box,
                                            double pixelsPerWindowUnitX,
                                            double pixelsPerWindowUnitY, int pixelWidth,
                                            int pixelHeight);

// Queues the event for the runtime's next frame, in content units of its window.
void postSdlEvent(Runtime& runtime, const SDL_Event& event);

}  // namespace quindle::platform
