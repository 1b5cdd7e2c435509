/*
 * Carries the audio and display ports over to the page: each EM_JS function has a JavaScript body
 * that calls TivloHost or reads the window. Strings go over as c_str() pointers, and UTF8ToString
 * makes a script string of them during the call. Whether a sound plays or the page is fullscreen
 * is not stored here but asked of the page each time.
 */
#include "platform/web/web_ports.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

// Calls into the page's script. Strings cross as UTF-8 pointers.
// clang-format off
EM_JS(void, host_play, (const char* name, int loop), { TivloHost.audio.play(UTF8ToString(name), loop !== 0); });
EM_JS(void, host_stop, (const char* name), { TivloHost.audio.stop(UTF8ToString(name)); });
EM_JS(void, host_pause_all, (), { TivloHost.audio.pauseAll(); });
EM_JS(void, host_resume, (const char* name), { TivloHost.audio.resume(UTF8ToString(name)); });
// Truth values cross as numbers: 1 or 0 here, turned back into bool by the comparison with 0 in
// isPlaying.
EM_JS(int, host_is_playing, (const char* name), { return TivloHost.audio.isPlaying(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, host_stop_all, (), { TivloHost.audio.stopAll(); });
EM_JS(int, host_display_mode_fullscreen, (), { return TivloHost.isFullscreen() ? 1 : 0; });
EM_JS(double, host_window_width, (), { return window.innerWidth; });
EM_JS(double, host_window_height, (), { return window.innerHeight; });
EM_JS(void, host_request_fullscreen, (int on), { TivloHost.setFullscreen(on !== 0); });
// clang-format on

namespace tivlo::web {

void WebAudio::play(const std::string& sound, bool loop) { host_play(sound.c_str(), loop ? 1 : 0); }
void WebAudio::stop(const std::string& sound) { host_stop(sound.c_str()); }
void WebAudio::pauseAll() { host_pause_all(); }
void WebAudio::resume(const std::string& sound) { host_resume(sound.c_str()); }
bool WebAudio::isPlaying(const std::string& sound) const {
  return host_is_playing(sound.c_str()) != 0;
}
void WebAudio::stopAll() { host_stop_all(); }

bool WebDisplay::fullscreen() const { return host_display_mode_fullscreen() != 0; }

Size WebDisplay::displaySize() const {
  int w = 0, h = 0;
  emscripten_get_screen_size(&w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

Size WebDisplay::windowSize() const { return {host_window_width(), host_window_height()}; }

// Only passes the wish on; fullscreen() asks the page and does not remember `on`.
void WebDisplay::setFullscreen(bool on) { host_request_fullscreen(on ? 1 : 0); }

// Records the size for surface() and touches no canvas.
void WebDisplay::resizeSurface(Size s) { surface_ = s; }

}  // namespace tivlo::web
