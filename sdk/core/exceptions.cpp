/*
 * Each fixed-message exception gets its Shift_JIS text here; CRuntimeException moves its message
 * in only when the message is not empty.
 */
#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd::OKR {

CRuntimeException::CRuntimeException(std::string message)
    : message_(message.empty() ? "実行時例外（範囲外の数値が指定されている)" : std::move(message)) {}

std::string CNullPointerException::GetMessageText() const {
  return "Null pointerからのアクセス";
}

std::string CIndexOutOfBoundsException::GetMessageText() const {
  return "配列範囲外へのメモリへのアクセス";
}

std::string CInterruptedException::GetMessageText() const {
  return "InterruptedException例外が発生";
}

std::string CIllegalMonitorStateException::GetMessageText() const {
  return "CIllegalMonitorStateException例外が発生";
}

}  // namespace tamskGameSDK3rd::OKR
