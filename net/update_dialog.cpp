/*
 * Handles the update dialog's messages: init and destroy report handled, and anything else but
 * cancel is left to default handling.
 */
#include "net/update_dialog.h"

#include "platform/process_exit.h"

namespace net {

INT_PTR UpdateDialogProc(HWND dialog, UINT message, WPARAM first, LPARAM /*second*/) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_DESTROY:
      return TRUE;
    case WM_COMMAND:
      // Cancel warns, destroys the dialog and exits with code 1.
      if (LOWORD(first) != kUpdateDialogCancelButton) return FALSE;
      MessageBoxA(dialog, "自動更新を中断します", "中断", MB_ICONWARNING | MB_SYSTEMMODAL | MB_TOPMOST);
      DestroyWindow(dialog);
      ExitProcess(1);
    default:
      return FALSE;
  }
}

}  // namespace net
