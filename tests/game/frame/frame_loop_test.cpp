/*
 * Runs the game through the headless harness with the boot scene replaced by BootStandIn. Its move
 * step runs whatever boot_move holds, and its draw fills the screen green. The tests script keys,
 * window messages and paints per frame, then check the frames run, the scene commands taken, the
 * presents counted, the captured picture and the sounds recorded. ExceptionReportTest fixes the
 * time zone and the report clock so that the report an uncaught exception appends has known text.
 * It also checks the message box shown and that the thanks page is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <new>
#include <stdexcept>

#include "game/frame/campaign_urls.h"
#include "game/frame/exception_report.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/frame/sound_effect_list.h"
#include "game/render/sprite_record.h"
#include "platform/files/code_page.h"
#include "platform/user32.h"
#include "tests/game/frame/game_harness.h"

namespace app::harness {
namespace {

// What the boot scene of these tests does in its move step.
std::function<void(CTask&)> boot_move;

// Made by the boot scene maker the fixture installs; a test gives it behaviour through boot_move,
// which SetUp and TearDown both clear so it cannot carry into the next test.
class BootStandIn : public CTask {
 public:
  void OnMove() override {
    if (boot_move) boot_move(*this);
  }
  // A green screen, so that a presented frame shows the game drew.
  void OnDraw() override {
    GetContext()->GetRenderer().AddRect(0, 0, 1024, 768, 0xFF00A000u, table::RECT_FILL, 0);
  }
};

class FrameLoopTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // The scene makers are process-wide: the full set is kept and put back in TearDown, and
    // meanwhile only the boot scene can be made.
    saved_makers_ = GetSceneMakers();
    GetSceneMakers() = {};
    GetSceneMakers().scenes[SCENE_BOOT] = [](CGameFrame*, int) -> CTask* { return new BootStandIn; };
    boot_move = nullptr;
  }
  void TearDown() override {
    boot_move = nullptr;
    GetSceneMakers() = saved_makers_;
    // Clears any fixed report clock a derived fixture set.
    SetReportClock(nullptr);
    GameHarness::TearDown();
  }
  SceneMakers saved_makers_;
};

TEST_F(FrameLoopTest, AltWithF4QuitsThroughTheSceneManagerAndNeitherAloneDoes) {
  const struct {
    int alt;  // 0: none
    bool f4;
    bool quits;
  } cases[] = {
      {CGameFrame::kKeyLeftAlt, true, true},
      {CGameFrame::kKeyRightAlt, true, true},
      {CGameFrame::kKeyLeftAlt, false, false},
      {0, true, false},
  };
  for (const auto& c : cases) {
    // Each case starts from clean records and no scripts because the runs share the fixture; Alt
    // goes down at frame 3 so that it is held when F4 arrives at frame 4.
    ForgetRecords();
    ForgetScripts();
    if (c.alt != 0) KeyAt(3, c.alt, true);
    if (c.f4) KeyAt(4, CGameFrame::kKeyF4, true);
    // Frame 4 pushes the quit and ends the boot scene; frame 5 closes.
    EXPECT_EQ(Run(8), c.quits ? 5 : 8) << c.alt << " " << c.f4;
    EXPECT_EQ(Commands().back(), c.quits ? SCENE_QUIT : SCENE_BOOT);
  }
}

TEST_F(FrameLoopTest, EndOfSessionMessagePushesTheQuitCommand) {
  // The end-of-session message posted at frame 3 is handled so that the run stops after frame 4.
  AtFrame(3, [this] { PostMessageA(GameWindow(), WM_QUERYENDSESSION, 0, 0); });
  EXPECT_EQ(Run(10), 4);
  EXPECT_EQ(Commands().back(), SCENE_QUIT);
}

TEST_F(FrameLoopTest, PaintMessagePresentsTheWholeScreenOnce) {
  // Presents counted over frames 4 to 5 and, with a paint, over 5 to 6.
  std::map<int, int> presents;
  for (int frame = 4; frame <= 6; ++frame) {
    AtFrame(frame, [this, frame, &presents] { presents[frame] = Video().View(GameWindow())->presents; });
  }
  AtFrame(5, [this] { InvalidateRect(GameWindow(), nullptr, FALSE); });
  Run(6);
  // Comparing the two spans cancels the presents every frame makes, so a result of 1 means the
  // paint added exactly one present.
  EXPECT_EQ((presents[6] - presents[5]) - (presents[5] - presents[4]), 1);
}

TEST_F(FrameLoopTest, PresentedFrameShowsWhatTheScenesDrewAndIsTheSameEachRun) {
  CaptureFrame(3);
  Run(3);
  ASSERT_EQ(CapturedFrames().count(3), 1u);
  const FrameImage& frame = CapturedFrames().at(3);
  ASSERT_EQ(frame.width, 1024);
  // The pixel at row 384, column 512 is the middle of the 1024-wide screen; the top byte is masked
  // off.
  EXPECT_EQ(frame.pixels[384 * 1024 + 512] & 0xFFFFFF, 0x00A000u);
  const std::uint32_t crc = frame.Crc();
  // A second run from clean records must give the same CRC, so the drawing depends on nothing left
  // over from the first run.
  ForgetRecords();
  Run(3);
  ExpectFrameCrc(3, crc);
}

TEST_F(FrameLoopTest, StartupPictureIsLoadedFromTheProgramsResources) {
  int width = 0, height = 0;
  AtFrame(1, [&] { Frame().GetStartupPlane().GetSize(&width, &height); });
  Run(1);
  // The startup picture's size comes from the program resources that the harness SetUp installs.
  EXPECT_EQ(width, 440);
  EXPECT_EQ(height, 280);
}

TEST_F(FrameLoopTest, SoundEffectsAreRecordedWithVolumeAndPan) {
  boot_move = [](CTask& scene) {
    // Plays through the scene's context; the harness observer records slot, volume and pan, and a
    // left pan shows as a negative value.
    if (CSoundEffectList* sounds = scene.GetContext()->GetSoundEffects()) sounds->PlayPan(112, PAN_LEFT);
  };
  Run(2);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0].slot, 112);
  EXPECT_LT(Sounds()[0].pan, 0);
}

// Report times are read in UTC here, so the expected text is fixed.
class ExceptionReportTest : public FrameLoopTest {
 protected:
  void SetUp() override {
    FrameLoopTest::SetUp();
    const char* tz = std::getenv("TZ");
    saved_tz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    // TZ is set and tzset is called so the C library rereads it; TearDown restores the earlier
    // value or removes the variable.
    setenv("TZ", "UTC", 1);
    tzset();
    // A fixed report time keeps the date line of the report known.
    SetReportClock([]() -> std::time_t { return 1217496732; });
  }
  void TearDown() override {
    if (saved_tz_) setenv("TZ", saved_tz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    FrameLoopTest::TearDown();
  }
  std::optional<std::string> saved_tz_;
};

TEST_F(ExceptionReportTest, AllocationFailureIsReportedAndTheGameEndsWithoutTheThanksPage) {
  boot_move = [](CTask&) { throw std::bad_alloc(); };
  // The report is appended: the earlier line stays at the start of the file.
  WriteBytes("C:\\exception.txt", "earlier\n");
  // The exception ends the run at frame 2 without the game asking for a process exit, so ExitCode
  // stays empty.
  EXPECT_EQ(Run(10), 2);
  EXPECT_FALSE(ExitCode());
  EXPECT_TRUE(SkipThanksPage);
  EXPECT_EQ(ReadBytes("C:\\exception.txt"),
            "earlier\n"
            "----------------------\n"
            "例外を検出しました（管理系）\n"
            "バージョン：1570 (Jul 31 2008 18:32:12)\n"
            "例外発生日時：Thu Jul 31 09:32:12 2008\n"
            "例外コード：std::bad_alloc\n");
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, platform::ShiftJisToUtf8("続行不能"));
  EXPECT_EQ(MessageBoxes()[0].text.rfind(platform::ShiftJisToUtf8("管理用メモリが不足しているため、\n"), 0), 0u);
  EXPECT_NE(MessageBoxes()[0].text.find(platform::ShiftJisToUtf8("・コンピューターを再起動する")), std::string::npos);
  // bad_alloc gets its own report header and message text, unlike the exception kinds below.
  EXPECT_EQ(MessageBoxes()[0].type, MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
}

TEST_F(ExceptionReportTest, OtherExceptionsAreReportedWithACodeOfTheirKind) {
  const struct {
    std::function<void()> thrower;
    const char* code_and_text;
  } cases[] = {
      {[] { throw std::out_of_range("index 9"); }, "例外コード：e0000001\n例外フラグ：0\n例外発生アドレス：00000000\nindex 9\n"},
      {[] { throw std::runtime_error("lost"); }, "例外コード：e0000002\n例外フラグ：0\n例外発生アドレス：00000000\nlost\n"},
      {[] { throw 5; }, "例外コード：e0000005\n例外フラグ：0\n例外発生アドレス：00000000\n\n"},
  };
  for (const auto& c : cases) {
    ForgetRecords();
    SkipThanksPage = false;
    WriteBytes("C:\\exception.txt", "");
    // Captures the case by reference; the case outlives the run because Run finishes inside the
    // loop body.
    boot_move = [&c](CTask&) { c.thrower(); };
    EXPECT_EQ(Run(10), 2);
    EXPECT_TRUE(SkipThanksPage);
    // For these kinds the report adds a code, flag and address line and the exception's text; an
    // int carries no text and leaves an empty line.
    EXPECT_EQ(ReadBytes("C:\\exception.txt"),
              std::string("----------------------\n"
                          "例外を検出しました（描画系）\n"
                          "バージョン：1570 (Jul 31 2008 18:32:12)\n"
                          "例外発生日時：Thu Jul 31 09:32:12 2008\n") +
                  c.code_and_text);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text.rfind(platform::ShiftJisToUtf8("描画用メモリが不足しているため、\n"), 0), 0u);
  }
}

TEST_F(ExceptionReportTest, ReportIsNeverWrittenThroughASymbolicLink) {
  const std::filesystem::path target = root_ / "elsewhere.txt";
  std::filesystem::create_directories(Host("C:\\exception.txt").parent_path());
  // The exception file is a link to a file that does not exist; after the run the target still
  // does not exist, while the message box is shown as usual.
  std::filesystem::create_symlink(target, Host("C:\\exception.txt"));
  boot_move = [](CTask&) { throw std::bad_alloc(); };
  Run(10);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(MessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace app::harness
