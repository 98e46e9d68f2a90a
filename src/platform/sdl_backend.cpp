#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/pacing.h"
#include "platform/pointer.h"

namespace darts {

namespace {

constexpr int kAudioRequestRate = 44100;
constexpr int kAudioBufferFrames = 512;  // about 12 ms: a hit sounds in its frame
constexpr int kSilentRate = 22050;
constexpr int kProbeFrames = 24;

// A clock that counts from system start, so that start-up seeds differ
// from one launch to the next; monotonic where boot time is unknown.
clockid_t PickClock() {
  timespec ts;
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return CLOCK_BOOTTIME;
  return CLOCK_MONOTONIC;
}

double ClockMs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

std::int64_t ClockNs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sleeps until the clock reads `deadline` nanoseconds.
void SleepUntilNs(clockid_t clock, std::int64_t deadline) {
  timespec until;
  until.tv_sec = static_cast<time_t>(deadline / 1000000000);
  until.tv_nsec = static_cast<long>(deadline % 1000000000);
  for (;;) {
    int r = clock_nanosleep(clock, TIMER_ABSTIME, &until, nullptr);
    if (r == 0) return;
    if (r != EINTR) break;
  }
  // The clock cannot be slept on: sleep the difference instead.
  for (std::int64_t left = deadline - ClockNs(clock); left > 0; left = deadline - ClockNs(clock)) {
    timespec step;
    step.tv_sec = static_cast<time_t>(left / 1000000000);
    step.tv_nsec = static_cast<long>(left % 1000000000);
    nanosleep(&step, nullptr);
  }
}

int GameButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kButtonLeft;
    case SDL_BUTTON_RIGHT:
      return kButtonRight;
    case SDL_BUTTON_MIDDLE:
      return kButtonMiddle;
    default:
      return 0;
  }
}

float AxisValue(Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

void AudioCallback(void* userdata, Uint8* stream, int len) {
  static_cast<Audio*>(userdata)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                     len / static_cast<int>(sizeof(std::int16_t)));
}

}  // namespace

struct SdlBackend::Impl {
  clockid_t clock = PickClock();

  bool touched = false;  // SDL was asked for something: SDL_Quit at the end
  bool videoUp = false;
  bool audioUp = false;
  bool joystickUp = false;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int depth = 32;
  int logicalW = 800;
  int logicalH = 600;
  bool focus = false;

  PointerTracker pointer{800, 600};
  bool pointerVisible = true;
  int warpWx = -1;
  int warpWy = -1;

  bool vsync = false;
  FramePacer pacer;
  double lastPresentMs = 0;
  int fastPresents = 0;

  SDL_AudioDeviceID device = 0;
  // Without a device the mixer is still run, by the clock, into nothing, so
  // that sounds end when they would have.
  Audio* silent = nullptr;
  std::int64_t silentMs = 0;

  SDL_Joystick* pad = nullptr;
  SDL_JoystickID padId = -1;

  // Developer timing record (DARTS_FRAME_LOG=path): one line a present,
  // the clock in milliseconds when it returned; the vertical-sync probe's
  // presents are marked "probe". Off unless the variable names a file.
  std::FILE* frameLog = nullptr;
  bool frameLogTried = false;

  ~Impl() { CloseAll(); }

  void OpenFrameLog() {
    if (frameLogTried) return;
    frameLogTried = true;
    const char* path = SDL_getenv("DARTS_FRAME_LOG");
    if (path == nullptr || *path == '\0') return;
    frameLog = std::fopen(path, "w");
    if (frameLog != nullptr) std::setvbuf(frameLog, nullptr, _IOLBF, 0);  // kept if killed
  }

  void LogPresent(const char* kind) {
    if (frameLog != nullptr) std::fprintf(frameLog, "%s%.3f\n", kind, ClockNs(clock) / 1e6);
  }

  void ApplyPointerMode() {
    if (window == nullptr) return;
    SDL_ShowCursor(pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    if (pointer.Relative()) SDL_SetRelativeMouseMode(pointerVisible ? SDL_FALSE : SDL_TRUE);
  }

  bool MakeRenderer(bool withVsync) {
    Uint32 flags = withVsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) return false;
    Uint32 format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888;
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, logicalW, logicalH);
    return texture != nullptr;
  }

  void DropRenderer() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
  }

  void CloseWindow() {
    DropRenderer();
    if (window) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window);
    }
    window = nullptr;
  }

  // Presents black frames with vertical sync on and times them: vertical
  // sync paces the game only when presents are seen to block at 60 Hz.
  bool VsyncHolds() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    std::vector<double> intervals;
    double last = 0;
    for (int i = 0; i < kProbeFrames; ++i) {
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      LogPresent("probe ");
      double now = ClockMs(clock);
      if (i >= 2) intervals.push_back(now - last);  // the first presents settle
      last = now;
      if (intervals.size() >= 6 &&
          std::all_of(intervals.begin(), intervals.end(), [](double d) { return d < 8.0; })) {
        break;  // presents do not block at all
      }
    }
    return VsyncPacesAt60(intervals);
  }

  // Vertical sync proved to pace at 60 Hz at start; should presents later
  // stop blocking (another display, a compositor change), the clock takes
  // over rather than let the game run fast.
  void WatchVsync() {
    double now = ClockMs(clock);
    double interval = now - lastPresentMs;
    lastPresentMs = now;
    fastPresents = interval < 14.0 ? fastPresents + 1 : 0;
    if (fastPresents >= 30) {
      vsync = false;
      SDL_RenderSetVSync(renderer, 0);
      pacer.Reset();
    }
  }

  void RunSilentMixer() {
    if (silent == nullptr) return;
    std::int64_t now = static_cast<std::int64_t>(ClockMs(clock));
    std::int64_t elapsed = now - silentMs;
    if (elapsed <= 0) return;
    if (elapsed > 1000) elapsed = 1000;  // after a long stall, a second is enough
    silentMs = now;
    std::int16_t scratch[2048];
    std::int64_t frames = elapsed * silent->OutputRate() / 1000;
    while (frames > 0) {
      int n = static_cast<int>(std::min<std::int64_t>(frames, 2048));
      silent->Mix(scratch, n);
      frames -= n;
    }
  }

  void OpenPad(int index) {
    if (pad != nullptr) return;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (j == nullptr) return;
    // An accelerometer or other odd device is no joystick.
    if (SDL_JoystickNumAxes(j) >= 2 && SDL_JoystickNumButtons(j) >= 2) {
      pad = j;
      padId = SDL_JoystickInstanceID(j);
    } else {
      SDL_JoystickClose(j);
    }
  }

  void ReadPad(Input& input) {
    if (pad == nullptr) {
      input.SetPad(false, 0.0f, 0.0f, 0);
      return;
    }
    std::uint32_t buttons = 0;
    int count = std::min(32, SDL_JoystickNumButtons(pad));
    for (int b = 0; b < count; ++b) {
      if (SDL_JoystickGetButton(pad, b)) buttons |= 1u << b;
    }
    input.SetPad(true, AxisValue(SDL_JoystickGetAxis(pad, 0)),
                 AxisValue(SDL_JoystickGetAxis(pad, 1)), buttons);
  }

  void CloseAll() {
    if (device != 0) SDL_CloseAudioDevice(device);  // waits for the callback
    device = 0;
    silent = nullptr;
    if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp = false;
    if (pad) SDL_JoystickClose(pad);
    pad = nullptr;
    if (joystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    joystickUp = false;
    CloseWindow();
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoUp = false;
    if (touched) SDL_Quit();
    touched = false;
    if (frameLog != nullptr) std::fclose(frameLog);
    frameLog = nullptr;
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

bool SdlBackend::OpenScreen(int width, int height, int depth, int hertz, int) {
  Impl& m = *impl_;
  m.CloseWindow();
  if (width <= 0 || height <= 0) return false;
  m.touched = true;
  if (!m.videoUp) {
    // Left to itself SDL falls back to its invisible offscreen driver when
    // there is no display, and the game would run unseen. Unless a driver
    // is asked for, only those that show something are tried (in SDL's
    // order), and only those whose display is named, so that no probe
    // writes to standard error.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked == nullptr || *asked == '\0') {
      std::string drivers;
      const char* x11 = SDL_getenv("DISPLAY");
      const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
      if (x11 != nullptr && *x11 != '\0') drivers += "x11,";
      if (wayland != nullptr && *wayland != '\0') drivers += "wayland,";
      drivers += "KMSDRM";
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Only return values tell success: SDL_GetError may hold stale text.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m.videoUp = true;
  }
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

  m.depth = depth;
  m.logicalW = width;
  m.logicalH = height;
  Uint32 windowFlags = depth == 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int windowW = width;
  int windowH = height;
  SDL_Rect desktop;
  if (depth != 0 && SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    // Made at the desktop's size from the start: without a window manager
    // nothing resizes a full-screen window, and SDL would then scale the
    // frame for a desktop-sized window that is not there.
    x = desktop.x;
    y = desktop.y;
    windowW = desktop.w;
    windowH = desktop.h;
  }
  m.window = SDL_CreateWindow("Quillarby", x, y, windowW, windowH, windowFlags);
  if (m.window == nullptr) return false;
  m.OpenFrameLog();

  // Vertical sync is only worth trying where the display runs at the
  // game's rate (a 59.94 Hz display may report 59).
  SDL_DisplayMode mode;
  int index = SDL_GetWindowDisplayIndex(m.window);
  bool sixty = index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 &&
               mode.refresh_rate >= hertz - 1 && mode.refresh_rate <= hertz + 1 && hertz == 60;
  bool made = m.MakeRenderer(sixty);
  if (!made && sixty) {
    m.DropRenderer();
    sixty = false;
    made = m.MakeRenderer(false);
  }
  if (!made) {
    m.CloseWindow();
    return false;
  }
  m.vsync = false;
  if (sixty) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC)) {
      m.vsync = m.VsyncHolds();
    }
    if (!m.vsync) {
      // Never both: vertical sync at another rate under the clock would
      // drop every other frame.
      m.DropRenderer();
      if (!m.MakeRenderer(false)) {
        m.CloseWindow();
        return false;
      }
    }
  }
  m.pacer.Reset();
  m.lastPresentMs = ClockMs(m.clock);
  m.fastPresents = 0;

  int w = 0;
  int h = 0;
  SDL_GetWindowSize(m.window, &w, &h);
  m.pointer = PointerTracker(width, height);
  m.pointer.SetWindowSize(w, h);
  const char* driver = SDL_GetCurrentVideoDriver();
  // A native Wayland session does not let a program move the pointer.
  m.pointer.SetRelative(driver != nullptr && std::strcmp(driver, "wayland") == 0);
  m.focus = (SDL_GetWindowFlags(m.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  m.ApplyPointerMode();
  SDL_StartTextInput();

  if (!m.joystickUp) m.joystickUp = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  return true;
}

void SdlBackend::Present(const PixelView& frame) {
  Impl& m = *impl_;
  if (m.renderer == nullptr) return;
  if (frame.pixels != nullptr) {
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m.texture, nullptr, &dst, &pitch) == 0) {
      int w = std::min(frame.width, m.logicalW);
      int h = std::min(frame.height, m.logicalH);
      for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        unsigned char* row =
            static_cast<unsigned char*>(dst) + static_cast<std::ptrdiff_t>(y) * pitch;
        if (m.depth == 16) {
          std::uint16_t* out = reinterpret_cast<std::uint16_t*>(row);
          for (int x = 0; x < w; ++x) out[x] = Rgb565FromArgb(src[x]);
        } else {
          std::memcpy(row, src, static_cast<std::size_t>(w) * 4);
        }
      }
      SDL_UnlockTexture(m.texture);
    }
  }
  int ow = 0;
  int oh = 0;
  SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
  Letterbox box = FitLetterbox(ow, oh, m.logicalW, m.logicalH);
  SDL_Rect rect{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  SDL_RenderCopy(m.renderer, m.texture, nullptr, &rect);
  SDL_RenderPresent(m.renderer);
  m.LogPresent("");
  if (m.vsync) m.WatchVsync();
  m.RunSilentMixer();
}

void SdlBackend::PumpEvents(Input& input) {
  Impl& m = *impl_;
  if (!m.videoUp) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        ExitProgram();
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            ExitProgram();
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            m.focus = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            m.focus = false;
            input.ReleaseAll();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.pointer.SetWindowSize(e.window.data1, e.window.data2);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0) {
          if (int key = VirtualKeyFromScancode(e.key.keysym.scancode)) input.KeyDown(key);
        }
        break;
      case SDL_KEYUP:
        if (int key = VirtualKeyFromScancode(e.key.keysym.scancode)) input.KeyUp(key);
        break;
      case SDL_TEXTINPUT:
        for (char16_t unit : Utf16FromUtf8(e.text.text)) {
          if (unit >= 0x20 && unit != 0x7F) input.TypeChar(unit);  // controls come as keys
        }
        break;
      case SDL_MOUSEMOTION:
        if (m.pointer.Relative() && !m.pointerVisible) {
          m.pointer.MoveBy(e.motion.xrel, e.motion.yrel);
        } else {
          m.pointer.MoveTo(e.motion.x, e.motion.y);
        }
        input.SetPointerPosition(m.pointer.X(), m.pointer.Y());
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (int b = GameButton(e.button.button)) input.ButtonDown(b);
        break;
      case SDL_MOUSEBUTTONUP:
        if (int b = GameButton(e.button.button)) input.ButtonUp(b);
        break;
      case SDL_JOYDEVICEADDED:
        m.OpenPad(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        if (m.pad != nullptr && e.jdevice.which == m.padId) {
          SDL_JoystickClose(m.pad);
          m.pad = nullptr;
          for (int i = 0; i < SDL_NumJoysticks() && m.pad == nullptr; ++i) m.OpenPad(i);
        }
        break;
      default:
        break;
    }
  }
  m.ReadPad(input);
}

std::int64_t SdlBackend::NowMs() { return ClockNs(impl_->clock) / 1000000; }

void SdlBackend::Sleep(int ms) {
  if (ms <= 0) return;
  // From the clock's exact reading: a whole-millisecond one could cut the
  // sleep short by up to a millisecond.
  SleepUntilNs(impl_->clock, ClockNs(impl_->clock) + std::int64_t(ms) * 1000000);
  impl_->RunSilentMixer();
}

void SdlBackend::PaceFrame() {
  Impl& m = *impl_;
  if (m.vsync) return;  // the present waits for the vertical blank
  std::int64_t now = NowMs();
  std::int64_t show = m.pacer.Schedule(now);
  if (show > now) SleepUntilNs(m.clock, show * 1000000);
}

void SdlBackend::WarpPointer(int x, int y) {
  Impl& m = *impl_;
  m.pointer.Warp(x, y, &m.warpWx, &m.warpWy);
  // Only a focused window may take the pointer; in relative mode the
  // logical position alone is set.
  if (m.window != nullptr && m.focus && !m.pointer.Relative()) {
    SDL_WarpMouseInWindow(m.window, m.warpWx, m.warpWy);
  }
}

void SdlBackend::SetPointerVisible(bool visible) {
  impl_->pointerVisible = visible;
  impl_->ApplyPointerMode();
}

bool SdlBackend::StartAudio(Audio& audio) {
  Impl& m = *impl_;
  audio.SetRecording(false);
  if (m.device != 0) return true;
  if (!m.audioUp) m.audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (m.audioUp) {
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kAudioRequestRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferFrames;
    want.callback = AudioCallback;
    want.userdata = &audio;
    SDL_AudioSpec have;
    SDL_zero(have);
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m.device != 0) {
      audio.SetOutputRate(have.freq);
      SDL_PauseAudioDevice(m.device, 0);
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.audioUp = false;
  }
  // No sound card: the game runs on silently.
  audio.SetOutputRate(kSilentRate);
  m.silent = &audio;
  m.silentMs = NowMs();
  return false;
}

void SdlBackend::Close() { impl_->CloseAll(); }

bool SdlBackend::PacedByVsync() const { return impl_->vsync; }
bool SdlBackend::PointerRelative() const { return impl_->pointer.Relative(); }
bool SdlBackend::AudioDeviceOpen() const { return impl_->device != 0; }
bool SdlBackend::JoystickOpen() const { return impl_->pad != nullptr; }
bool SdlBackend::WindowFocused() const { return impl_->focus; }
int SdlBackend::LastWarpWindowX() const { return impl_->warpWx; }
int SdlBackend::LastWarpWindowY() const { return impl_->warpWy; }

std::uint16_t Rgb565FromArgb(std::uint32_t argb) {
  return static_cast<std::uint16_t>(((argb >> 8) & 0xF800u) | ((argb >> 5) & 0x07E0u) |
                                    ((argb >> 3) & 0x001Fu));
}

int VirtualKeyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + (scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + (scancode - SDL_SCANCODE_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_BACKSPACE:
      return kKeyBackspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return kKeyEnter;
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_SPACE:
      return kKeySpace;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    case SDL_SCANCODE_DELETE:
      return kKeyDelete;
    default:
      return 0;
  }
}

std::u16string Utf16FromUtf8(const char* text) {
  std::u16string out;
  if (text == nullptr) return out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned char c = *p;
    int extra = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
      least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
      least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
      least = 0x10000;
    } else {
      ++p;  // a stray continuation or invalid lead byte
      continue;
    }
    int i = 1;
    for (; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) break;
      code = (code << 6) | (p[i] & 0x3F);
    }
    if (i <= extra) {  // cut short: skip the lead byte, resync on the next
      ++p;
      continue;
    }
    p += extra + 1;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

}  // namespace darts
