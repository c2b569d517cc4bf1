/*
 * Builds the Japanese message-box texts for play-record trouble from a save or a load result, and
 * shows the box for a failed save. The reason line comes from the atomic writer's failure code,
 * and every path is passed through HostPathText before it is shown.
 */
#include "game/frame/play_record_notices.h"

#include "platform/user32.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

using tamskGameSDK3rd::HostPathText;

const char* SaveFailureReason(int code) {
  // Codes 2 to 4 share one text, and any unknown code falls to a general one.
  switch (code) {
    case 1:
      return "保存先のフォルダにファイルを作れませんでした。\n"
             "フォルダが書き込み禁止になっていないか確かめてください。";
    case 2:
    case 3:
    case 4: return "ファイルを書き込めませんでした。\nディスクの空き容量が足りないおそれがあります。";
    case 5: return "書き込んだファイルを成績ファイルと置き換えられませんでした。";
    default: return "ファイルを書き込めませんでした。";
  }
}

}  // namespace

std::string SaveFailedText(const PlayRecordSave& save) {
  return std::string("成績を保存できませんでした。\n") + SaveFailureReason(save.code) + "\n\n保存先: " +
         HostPathText(PlayRecordPath()) +
         "\n今回の試験は成績に加えていません。これまでに保存された成績はそのまま残っています。";
}

std::string DamagedRecordText(const PlayRecordLoad& load) {
  // A load that found no damage gives the empty text, whatever kept_as holds.
  if (!load.damaged) return {};
  std::string text = "成績ファイルが壊れていたため、読み込みませんでした。\n";
  // The branch depends only on whether the move succeeded; without it the text warns that the next
  // save replaces the file.
  if (!load.kept_as.empty()) {
    text += "壊れたファイルは次の場所に移してあります。\n" + HostPathText(load.kept_as);
  } else {
    text += "壊れたファイルを移せなかったため、元の場所に残っています。\n" + HostPathText(PlayRecordPath()) +
            "\n次に成績を保存すると、このファイルは置き換えられます。";
  }
  return text + "\n\n成績は初めから記録されます。";
}

void TellSaveFailure(const PlayRecordSave& save) {
  // A successful save returns before any box, so this can follow every save.
  if (save) return;
  MessageBoxA(nullptr, SaveFailedText(save).c_str(), kSaveFailedCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace app
