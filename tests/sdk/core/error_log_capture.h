// Test helper: records every text the SDK logs while it lives, then puts the
// error log's null sink back.
#pragma once

#include <string>
#include <vector>

#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd::testing {

class ErrorLogCapture {
 public:
  ErrorLogCapture() {
    CErrorLog::GetInstance().SetSink(counted_ptr<IErrorLog>(new RecordingSink(&lines_), true));
  }
  ~ErrorLogCapture() { CErrorLog::GetInstance().SetSink({}); }
  ErrorLogCapture(const ErrorLogCapture&) = delete;
  ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  class RecordingSink : public IErrorLog {
   public:
    explicit RecordingSink(std::vector<std::string>* lines) : lines_(lines) {}
    void Out(const std::string& text) override { lines_->push_back(text); }
    using IErrorLog::Out;

   private:
    std::vector<std::string>* lines_;
  };

  std::vector<std::string> lines_;
};

}  // namespace tamskGameSDK3rd::testing
