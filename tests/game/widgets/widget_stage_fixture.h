// The widget tests run the real game on the headless harness at a scene that
// is only a stage: the test builds its widgets on it when it is made, and
// reads back, frame by frame, what the widgets drew (the renderer's sprites
// after rendering), the sounds started and whatever the test notes in the
// stage's move step, which runs after the widgets moved, as an owner's does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/frame/scene_manager.h"
#include "game/frame/task.h"
#include "game/render/image_store.h"
#include "game/render/sprite_record.h"
#include "game/render/sprite_renderer.h"
#include "sdk/file/memory_block.h"
#include "tests/game/frame/game_harness.h"
#include "tests/sdk/draw/image_fixtures.h"

namespace app::harness {

// One sprite as the renderer held it; planes are compared by address.
struct StageSprite {
  int kind;
  int x, y, z;
  int angle;  // as stored: a plane sprite's angle is turned clockwise
  int width, height;
  std::uint32_t colour;
  int mode;
  const void* plane;
  bool operator==(const StageSprite&) const = default;
  bool operator<(const StageSprite& other) const {
    return std::tie(kind, x, y, z, angle, width, height, colour, mode, plane) <
           std::tie(other.kind, other.x, other.y, other.z, other.angle, other.width, other.height, other.colour,
                    other.mode, other.plane);
  }
};

inline std::ostream& operator<<(std::ostream& out, const StageSprite& s) {
  return out << "{kind " << s.kind << " at " << s.x << "," << s.y << " z " << s.z << " angle " << s.angle << " size "
             << s.width << "x" << s.height << " colour " << std::hex << s.colour << std::dec << " mode " << s.mode
             << " plane " << s.plane << "}";
}

inline StageSprite ToStageSprite(const table::SpriteRecord& r) {
  return {r.kind, r.x, r.y, r.z, r.angle, r.width, r.height, r.colour, r.mode, r.plane};
}

// What a frame of the stage showed and played.
struct StageFrame {
  int frameCounter = 0;  // FrameCounter during the frame
  std::vector<StageSprite> sprites;
  std::vector<int> sounds;
};

class WidgetStageTest : public GameHarness {
 protected:
  // The stage is made in this frame of the run and moves in it.
  static constexpr int kStageFrame = 2;

  void SetUp() override {
    GameHarness::SetUp();
    saved_makers_ = GetSceneMakers();
    GetSceneMakers() = {};
    GetSceneMakers().scenes[SCENE_MENU] = &MakeStage;
    running_stage_test = this;
    StartAt(SCENE_MENU);
  }
  void TearDown() override {
    GetSceneMakers() = saved_makers_;
    running_stage_test = nullptr;
    GameHarness::TearDown();
  }

  // Runs the game for `frames` frames; build(stage, frame) attaches the
  // widgets under test when the stage is made, in frame kStageFrame.
  void RunStage(int frames, std::function<void(CTask& stage, CGameFrame& frame)> build) {
    build_ = std::move(build);
    frames_.clear();
    sounds_seen_ = Sounds().size();
    for (int f = 1; f <= frames + 1; ++f) AtFrame(f, [this, f] { frame_number_ = f; });
    Run(frames + 1);  // one more frame reads the last frame's sprites
  }
  // Forgets the last run's records and every scripted input, for another
  // run in the same test.
  void ResetStage() {
    ForgetRecords();
    ForgetScripts();
    pointer_.clear();
    frames_.clear();
    sounds_seen_ = 0;
  }
  // Called in the stage's move step of every frame, after its widgets moved.
  void OnStageMove(std::function<void(int frame)> note) { note_ = std::move(note); }

  // Pictures put into the frame's store as the stage is made: (sheet, index,
  // variant) of w x h pixels in one colour; an empty size stores a picture
  // that failed to load.
  struct Picture {
    int sheet, index, variant, w, h;
  };
  void StorePictures(std::vector<Picture> pictures) { pictures_ = std::move(pictures); }

  // Input at the start of a frame: the pointer moves (client coordinates),
  // the left or right button goes down or up where the pointer is.
  void MoveAt(int frame, int x, int y) {
    AtFrame(frame, [this, x, y] { Video().InjectMouse(GameWindow(), platform::NativeEvent::Kind::kMouseMove, x, y); });
    pointer_[frame] = {x, y};
  }
  void ButtonAt(int frame, bool down, platform::NativeEvent::Button button = platform::NativeEvent::Button::kLeft) {
    AtFrame(frame, [this, frame, down, button] {
      const POINT at = PointerAt(frame);
      Video().InjectMouse(GameWindow(),
                          down ? platform::NativeEvent::Kind::kButtonDown : platform::NativeEvent::Kind::kButtonUp,
                          at.x, at.y, button);
    });
  }

  const StageFrame& FrameAt(int frame) { return frames_[frame]; }
  std::vector<StageSprite> SpritesAt(int frame) { return frames_[frame].sprites; }
  std::vector<int> SoundsAt(int frame) { return frames_[frame].sounds; }
  table::CImageStore& Store() { return Frame().GetImageStore(); }
  // The picture stored as the stage was made.
  table::CFastPlane* PictureOf(int sheet, int index, int variant) { return stored_[table::CImageStore::MakeKey(sheet, index, variant)]; }

 private:
  class Stage : public CTask {
   public:
    explicit Stage(WidgetStageTest& test) : test_(test) {}
    void OnPreMove() override { test_.NoteLastFrame(); }
    void OnMove() override { test_.NoteMove(); }

   private:
    WidgetStageTest& test_;
  };

  static inline WidgetStageTest* running_stage_test = nullptr;

  static CTask* MakeStage(CGameFrame* frame, int) {
    WidgetStageTest& test = *running_stage_test;
    frame->GetRenderer().Init(CGameFrame::kScreenWidth, CGameFrame::kScreenHeight);
    for (const Picture& p : test.pictures_) test.StorePicture(*frame, p);
    auto* stage = new Stage(test);
    if (test.build_) test.build_(*stage, *frame);
    return stage;
  }

  void StorePicture(CGameFrame& frame, const Picture& p) {
    table::CImageStore& store = frame.GetImageStore();
    if (p.w == 0 || p.h == 0) {
      store.CreatePlane("!not a picture", p.sheet, p.index, p.variant);
    } else {
      image_fixtures::Bytes channels;
      const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(p.sheet * 40 + p.index * 10 + p.variant);
      for (int shift : {16, 8, 0, 24}) {
        channels.insert(channels.end(), static_cast<std::size_t>(p.w * p.h), static_cast<std::uint8_t>(argb >> shift));
      }
      const image_fixtures::Bytes psd = image_fixtures::Psd(p.w, p.h, 4, 0, channels);
      const std::string name =
          tamskGameSDK3rd::RegisterMemoryBlock(psd.data(), static_cast<std::uint32_t>(psd.size()));
      EXPECT_EQ(store.CreatePlane(name, p.sheet, p.index, p.variant), 0);
      tamskGameSDK3rd::UnregisterMemoryBlock(psd.data());
    }
    stored_[table::CImageStore::MakeKey(p.sheet, p.index, p.variant)] = store.Get(p.sheet, p.index, p.variant);
  }

  // The renderer holds the sprites of the frame before: they are that frame's.
  void NoteLastFrame() {
    if (frame_number_ <= kStageFrame) return;
    std::vector<StageSprite>& sprites = frames_[frame_number_ - 1].sprites;
    Frame().GetRenderer().ForEachSprite([&](const table::SpriteRecord& r) { sprites.push_back(ToStageSprite(r)); });
  }
  void NoteMove() {
    StageFrame& noted = frames_[frame_number_];
    noted.frameCounter = FrameCounter;
    for (std::size_t i = sounds_seen_; i < Sounds().size(); ++i) noted.sounds.push_back(Sounds()[i].slot);
    sounds_seen_ = Sounds().size();
    if (note_) note_(frame_number_);
  }
  POINT PointerAt(int frame) const {
    auto at = pointer_.upper_bound(frame);
    if (at == pointer_.begin()) return {0, 0};
    return std::prev(at)->second;
  }

  SceneMakers saved_makers_;
  std::function<void(CTask&, CGameFrame&)> build_;
  std::function<void(int)> note_;
  std::vector<Picture> pictures_;
  std::map<std::uint32_t, table::CFastPlane*> stored_;
  std::map<int, POINT> pointer_;
  std::map<int, StageFrame> frames_;
  std::size_t sounds_seen_ = 0;
  int frame_number_ = 0;
};

}  // namespace app::harness
