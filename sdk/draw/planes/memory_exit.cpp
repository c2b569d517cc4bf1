/*
 * Holds the hook that runs when the game cannot go on for lack of memory. By default the hook
 * shows a topmost, system-modal box and ends the process with code 1.
 */
#include "sdk/draw/planes/memory_exit.h"

#include <atomic>
#include <cstdlib>

#include "platform/user32.h"

namespace tamskGameSDK3rd::Draw {

const char* const kOutOfMemoryText =
    "メモリが不足しているため、\nゲームを続行できません。\n\n・Windowsを再起動する\n"
    "・同時に起動しているソフトを減らす\n・仮想メモリの設定を変更する\n"
    "等の対策により、改善される可能性があります。";

namespace {

void ShowBoxAndExit() {
  MessageBoxA(nullptr, kOutOfMemoryText, "続行不能", MB_TOPMOST | MB_SYSTEMMODAL);
  std::_Exit(1);
}

// Atomic, so one thread can swap the hook while another runs it.
std::atomic<MemoryExitHook> installed{&ShowBoxAndExit};

}  // namespace

MemoryExitHook SetMemoryExitHook(MemoryExitHook hook) {
  return installed.exchange(hook != nullptr ? hook : &ShowBoxAndExit);
}

void ExitForLackOfMemory() {
  installed.load()();
  // _Exit skips atexit handlers and static destructors.
  std::_Exit(1);
}

}  // namespace tamskGameSDK3rd::Draw
