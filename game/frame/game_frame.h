// CGameFrame: the main game object, made on the application thread's stack
// for as long as the game runs. Every task reaches through it the display,
// the image store, the sprite renderer, the start-up picture, the keyboard
// and mouse, the sound effects, the shared game data and the opener of web
// pages, whose failures it tells at the start of a frame. Its main routine is
// the frame loop: 30 frames a second of input, the task tree's move and draw
// passes, composing and presenting, until the application is asked to stop.
// An exception that leaves the loop is reported (a file and a box) and the
// game then ends normally, without the thank-you page.
#pragma once

#include <memory>
#include <string>

#include "game/frame/game_data.h"
#include "game/frame/page_opener.h"
#include "game/frame/scene_window.h"
#include "game/frame/sound_effect_list.h"
#include "game/render/image_store.h"
#include "game/render/sprite_renderer.h"
#include "platform/clock.h"
#include "sdk/core/app_frame.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/core/frame_timer.h"
#include "sdk/draw/planes/fast_draw.h"
#include "sdk/draw/planes/fast_plane.h"
#include "sdk/input/key_input.h"
#include "sdk/input/mouse_input.h"

namespace app {

class CGameFrame;
class CRootTask;

// Sees each frame of the loop, before its input is read and after it has
// been presented; a test harness scripts and records the game through it.
class IFrameObserver {
 public:
  virtual ~IFrameObserver() = default;
  virtual void BeforeFrame(CGameFrame& frame) = 0;
  virtual void AfterFrame(CGameFrame& frame) = 0;
};

class CGameFrame : public tamskGameSDK3rd::CAppFrame {
 public:
  // DirectInput codes of the keys the loop reads itself.
  static constexpr int kKeyLeftAlt = 0x38;
  static constexpr int kKeyRightAlt = 0xB8;
  static constexpr int kKeyF4 = 0x3E;
  static constexpr int kFramesPerSecond = 30;
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  // The start-up picture among the program's resources.
  static constexpr char kStartupPictureType[] = "CUSTOM";
  static constexpr int kStartupPictureId = 150;

  // Registers the frame with the calling thread's application, then makes
  // the display, the store, the renderer, the start-up plane and the input.
  CGameFrame(const CGameDataHandle& data, const std::string& name);
  // Releases in the reverse order: the data handle, the input hooks, the
  // planes, the renderer, the store, the display.
  ~CGameFrame() override;

  // The frame loop inside the exception guards.
  void Main() override;

  CGameDataHandle GetGameData() { return data_; }
  tamskGameSDK3rd::Draw::CFastDraw* GetDisplay() { return display_.ElementAt(0); }
  table::CImageStore& GetImageStore() { return image_store_; }
  table::CSpriteRenderer& GetRenderer() { return renderer_; }
  tamskGameSDK3rd::Draw::CFastPlane& GetStartupPlane() { return startup_plane_; }
  tamskGameSDK3rd::CKeyInput& GetKeyInput() { return keys_; }
  tamskGameSDK3rd::CMouseInput& GetMouseInput() { return mouse_; }
  // Null outside the frame loop.
  CSoundEffectList* GetSoundEffects() { return sound_effects_; }
  // Opens web pages off the frame loop; tells their failures each frame.
  CPageOpener& GetPageOpener() { return page_opener_; }
  const std::string& GetName() const { return name_; }
  // Buttons, and whatever else the hand cursor should show over, note in
  // their move step that the pointer is over them; the root task shows the
  // hand cursor for that frame and forgets the note.
  void NotePointerOverButton() { pointer_over_button_ = true; }
  bool PointerOverButton() const { return pointer_over_button_; }
  void ForgetPointerOverButton() { pointer_over_button_ = false; }

  // The application's window, or the one a test stood in front of it.
  ISceneWindow& GetSceneWindow();
  // Null gives the application's window back.
  void SetSceneWindow(ISceneWindow* window) { scene_window_ = window; }
  // What the application's window itself does.
  ISceneWindow& GetAppWindow();

  // The clock the frame timer reads and sleeps on (null: the system's), and
  // the observer of every frame (null: none); set before the loop starts.
  static void SetFrameClock(platform::IClock* clock);
  // The clock the frame loop runs on: the one set, or the system's, whose
  // time is timeGetTime's.
  static platform::IClock& GetFrameClock();
  static void SetFrameObserver(IFrameObserver* observer);

  // The display hook's callback on an end-of-session or low-memory notice:
  // pushes SCENE_QUIT.
  static void OnCloseRequest();

 private:
  class CAppWindow;

  void RunFrameLoop();
  void RunFrame(CRootTask& root, tamskGameSDK3rd::CFrameTimer& timer);
  void LoadStartupPicture();

  tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::Draw::CFastDraw> display_;
  table::CImageStore image_store_;
  table::CSpriteRenderer renderer_;
  tamskGameSDK3rd::Draw::CFastPlane startup_plane_;
  tamskGameSDK3rd::CKeyInput keys_;
  tamskGameSDK3rd::CMouseInput mouse_;
  CGameDataHandle data_;
  CSoundEffectList* sound_effects_ = nullptr;
  std::string name_;
  bool pointer_over_button_ = false;
  std::unique_ptr<CAppWindow> app_window_;
  ISceneWindow* scene_window_ = nullptr;
  CPageOpener page_opener_;
};

}  // namespace app
