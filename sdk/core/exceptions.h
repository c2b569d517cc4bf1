// The SDK's exceptions. They are thrown and caught by value; each gives its
// message text, Shift_JIS like every text of the system.
#pragma once

#include <string>
#include <utility>

namespace tamskGameSDK3rd::OKR {

class CException {
 public:
  virtual ~CException() = default;
  virtual std::string GetMessageText() const { return {}; }
};

// Broken contracts found at run time (a bad argument, a misused lock).
class CRuntimeException : public CException {
 public:
  // An empty message is replaced by a generic out-of-range text.
  explicit CRuntimeException(std::string message);
  std::string GetMessageText() const override { return message_; }

 private:
  std::string message_;
};

// Arguments that contradict each other.
class CSyntaxException : public CException {
 public:
  explicit CSyntaxException(std::string message) : message_(std::move(message)) {}
  std::string GetMessageText() const override { return message_; }

 private:
  std::string message_;
};

class CNullPointerException : public CException {
 public:
  std::string GetMessageText() const override;
};

class CIndexOutOfBoundsException : public CException {
 public:
  std::string GetMessageText() const override;
};

// A thread's wait or sleep was interrupted.
class CInterruptedException : public CException {
 public:
  std::string GetMessageText() const override;
};

// A monitor operation by a thread that does not hold the monitor.
class CIllegalMonitorStateException : public CException {
 public:
  std::string GetMessageText() const override;
};

}  // namespace tamskGameSDK3rd::OKR
