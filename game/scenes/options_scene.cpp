/*
 * Builds the options screen: a heading, a volume line the scene draws itself, and four buttons
 * under a COptionsSelector whose indices follow Choice. The volume starts from the sound list's
 * master volume. OnMove applies the selector's choice and clears it, except for back, which queues
 * the menu command. OnDraw centres the volume text within 768 pixels every frame.
 */
#include "game/scenes/options_scene.h"

#include <cstdint>
#include <iterator>

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/options_selector.h"
#include "game/scenes/play_record_eraser.h"
#include "game/frame/sound_effect_list.h"
#include "game/widgets/image_button.h"
#include "game/widgets/key_codes.h"
#include "game/widgets/text_block.h"
#include "platform/user32.h"

namespace app {
namespace {

constexpr int kKeyEscape = 0x01;
constexpr int kVolumeY = 300;
constexpr int kVolumeZ = 505;
constexpr int kBlendPlane = 1;
constexpr int kButtonFontSize = 24;
constexpr std::uint32_t kColourA = 0x798aa6;
constexpr std::uint32_t kColourB = 0x43546c;
constexpr char kClearCaption[] = "成績消去";

struct OptionsButton {
  const char* caption;
  POINT point;
  SIZE size;
  int key;
  int scheme;
};

// The order must match Choice: 0 volume down, 1 volume up, 2 clear records, 3 back. The selector
// passes over index 1. The clear button has no key (-1).
constexpr OptionsButton kOptionsButtons[] = {
    {"音量を下げる(←)", {80, 300}, {224, 48}, KEY_LEFT, 1},
    {"音量を上げる(→)", {468, 300}, {224, 48}, KEY_RIGHT, 1},
    {"成績をクリアする", {240, 420}, {288, 48}, -1, 1},
    {"メニューに戻る(ESC)", {240, 540}, {288, 48}, kKeyEscape, 3},
};
constexpr int kOptionsButtonCount = static_cast<int>(std::size(kOptionsButtons));

}  // namespace

COptionsScene::COptionsScene() : volume_(GetSoundEffectList().GetMasterVolume()) {
  AttachTask(new CTextBlock({320, 164}, "<l0><s36><g><b><#000000>　オプション設定</#>\n", 600, 1000), this);

  volumeText_.font.SetSize(36);
  volumeText_.font.SetColor(0);
  volumeText_.font.SetShadowColor(0);
  volumeText_.font.SetShadowOffset(0, 0);
  volumeText_.font.SetFaceName("ＭＳ ゴシック");
  volumeText_.font.SetWeight(700);
  // Rendered once here, so textWidth_ is set before the first OnDraw.
  RenderVolume();

  selector_ = new COptionsSelector(kOptionsButtonCount);
  AttachTask(selector_, this);
  for (int i = 0; i < kOptionsButtonCount; ++i) {
    const OptionsButton& entry = kOptionsButtons[i];
    auto* button = new CImageButton(entry.point, entry.caption, entry.key, -1, entry.size, kButtonFontSize,
                                    entry.scheme, kColourA, kColourB);
    button->pointerMark = true;
    AttachTask(button, this);
    selector_->SetButton(i, button);
  }
  // Focus starts on volume down, so Left and Right are live at once.
  selector_->GiveFocus(0);
}

void COptionsScene::RenderVolume() {
  volumeText_.font.SetTextFormat("音量 %d", volume_);
  volumeText_.UpdateTextAlpha();
  volumeText_.GetSize(&textWidth_, &textHeight_);
}

void COptionsScene::AskAndEraseRecords() {
  constexpr char kAsk[] = "今までの全ての成績が消去されます。\nよろしいですか？";
  // Any answer but Yes leaves the records as they are.
  if (MessageBoxA(nullptr, kAsk, kClearCaption, MB_YESNO) != IDYES) return;
  const bool erased = ErasePlayRecord(GetContext()->GetGameData().Get()->play_record);
  MessageBoxA(nullptr, erased ? "消去しました。" : "消去できませんでした。", kClearCaption, MB_OK);
}

void COptionsScene::OnMove() {
  switch (selector_->chosen) {
    case kVolumeDown:
    case kVolumeUp:
      // The volume stays within 0 to kMaxMasterVolume. At 0 a step down changes nothing, but the
      // volume is still set and redrawn.
      if (selector_->chosen == kVolumeDown && volume_ > 0) --volume_;
      if (selector_->chosen == kVolumeUp && volume_ < kMaxMasterVolume) ++volume_;
      GetSoundEffectList().SetMasterVolume(volume_);
      RenderVolume();
      zToggle_ ^= 1;
      // Clearing the choice lets the same button act again on its next press.
      selector_->chosen = -1;
      break;
    case kClearRecords:
      selector_->chosen = -1;
      AskAndEraseRecords();
      break;
    case kBack:
      // The choice stays, so the selector rests until the scene goes.
      GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_MENU);
      break;
    default:
      break;
  }
}

void COptionsScene::OnDraw() {
  // For example, a text 120 wide starts at x = (768 - 120) / 2 = 324. Its z alternates between 505
  // and 506.
  GetContext()->GetRenderer().AddRotatedPlane(&volumeText_, (768 - textWidth_) / 2, kVolumeY, 0,
                                              kVolumeZ + zToggle_, kBlendPlane);
}

CTask* MakeOptionsScene(CGameFrame*, int) { return new COptionsScene; }

}  // namespace app
