/*
 * Runs the title screen. The constructor draws the title picture into the background and renders
 * the prompt and version texts once. OnMove counts frames, redraws the background with the logo
 * and plays its sound on kLogoFrame, and queues SCENE_MENU_INTRO on Enter or a left click. From
 * kPromptFrame on, OnDraw draws the texts and a white veil over the prompt whose alpha follows a
 * cosine pulse.
 */
#include "game/scenes/title_scene.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/background_picture.h"
#include "game/frame/sound_effect_list.h"
#include "game/frame/version_text.h"

namespace app {
namespace {

constexpr int kTitleX = 120;
constexpr int kTitleY = 120;
constexpr int kLogoX = 149;
constexpr int kLogoY = 152;
constexpr int kTextZ = 10;
constexpr int kVeilZ = 15;
constexpr int kBlendPlane = 1;
constexpr int kRectBlend = 1;
constexpr int kSoundLogo = 117;
constexpr int kKeyEnter = 0x1c;
constexpr int kKeyPadEnter = 0x9c;
constexpr int kKeySpace = 0x39;

// cos(2 pi k / 512) x 65536, truncated towards zero.
const std::array<int32_t, 512>& CosineTable() {
  // Built once, on first use, and kept for the rest of the program.
  static const std::array<int32_t, 512> table = [] {
    std::array<int32_t, 512> values{};
    for (int k = 0; k < 512; ++k) {
      values[k] = static_cast<int32_t>(std::cos(2.0 * std::numbers::pi * k / 512.0) * 65536.0);
    }
    return values;
  }();
  return table;
}

void RenderText(tamskGameSDK3rd::Draw::CTextFastPlane& plane, const std::string& text, int size,
                int shadow_offset, int32_t colour) {
  plane.font.SetText(text);
  plane.font.SetSize(size);
  plane.font.SetFaceName("ＭＳ Ｐゴシック");
  plane.font.SetShadowOffset(shadow_offset, shadow_offset);
  plane.font.SetColor(colour);
  plane.UpdateTextAlpha();
}

}  // namespace

int TitleVeilAlpha(int pulse) {
  // The table is read from k = 384 (a quarter turn before the peak at 0)
  // round to 124, so the veil rises from transparent to opaque and back.
  const int k = (((4 * pulse) % 256) - 128) & 511;
  // Multiplying by 0xff00 and shifting by 24 maps 65536 to 255 (65536 x 65280 >> 24 = 255), so a
  // cosine of 0..1 becomes an alpha of 0..255; (4 * pulse) % 256 repeats every 64 pulses.
  return static_cast<int>((static_cast<int64_t>(CosineTable()[k]) * 0xff00) >> 24);
}

CTitleScene::CTitleScene() {
  CGameFrame& frame = *GetContext();
  frame.GetRenderer().Init(CGameFrame::kScreenWidth, CGameFrame::kScreenHeight);
  CopyToBackground(frame, 0, 0, 0, kTitleX, kTitleY);

  RenderText(prompt_, "　マウスクリックでスタート！", 30, 1, 0xff0000);
  prompt_.GetSize(&promptWidth_, &promptHeight_);
  int picture_width = 0;
  int picture_height = 0;
  if (auto* title = frame.GetImageStore().Get(0, 0, 0)) title->GetSize(&picture_width, &picture_height);
  // The prompt is centred on the title picture's width, offset by its x; if the picture is
  // missing, its width stays 0 and the prompt starts half its own width left of kTitleX.
  promptX_ = (picture_width - promptWidth_) / 2 + kTitleX;
  promptY_ = picture_height - 28;

  RenderText(version_, "Version " + GetVersionText() + "\n", 16, 0, 0);
}

void CTitleScene::OnMove() {
  CGameFrame& frame = *GetContext();
  if (++frame_ == kLogoFrame) {
    PlaySE(kSoundLogo);
    // The renderer is set up again so the logo is drawn over a fresh copy of the title.
    frame.GetRenderer().Init(CGameFrame::kScreenWidth, CGameFrame::kScreenHeight);
    CopyToBackground(frame, 0, 0, 0, kTitleX, kTitleY);
    CopyToBackground(frame, 1, 0, 0, kLogoX, kLogoY);
  }
  const auto& keys = frame.GetKeyInput();
  // Enter counts only while Space is not held down.
  const bool enter = (keys.IsPush(kKeyEnter) || keys.IsPush(kKeyPadEnter)) && !keys.IsPress(kKeySpace);
  if (enter || frame.GetMouseInput().IsLButtonPush()) {
    frame.GetGameData().Get()->scene_commands.push_back(SCENE_MENU_INTRO);
  }
  // 65536 is a multiple of 64, so the wrap keeps the veil's cycle unbroken.
  pulse_ = (pulse_ + 1) & 0xffff;
}

void CTitleScene::OnDraw() {
  if (frame_ < kPromptFrame) return;
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  renderer.AddRotatedPlane(&prompt_, promptX_, promptY_, 0, kTextZ, kBlendPlane);
  renderer.AddRotatedPlane(&version_, kVersionX, kVersionY, 0, kTextZ, kBlendPlane);
  const auto alpha = static_cast<uint32_t>(TitleVeilAlpha(pulse_));
  // The veil is white, with the pulse's alpha in the top byte, and covers exactly the prompt's
  // box.
  renderer.AddRect(promptX_, promptY_, promptWidth_, promptHeight_, alpha << 24 | 0xffffff, kRectBlend, kVeilZ);
}

CTask* MakeTitleScene(CGameFrame*, int) { return new CTitleScene; }

}  // namespace app
