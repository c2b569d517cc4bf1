// The process-wide error log. Every failure the SDK reports rather than
// throws is formatted here and handed to the log's sink as finished text.
// The sink is a null sink that drops everything; tests may put a recording
// sink in its place.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/counted_ptr.h"

namespace tamskGameSDK3rd {

class IErrorLog {
 public:
  virtual ~IErrorLog() = default;
  // Finished text. It is never used as a format, so a '%' in it (a file
  // name, say) arrives as it stands.
  virtual void Out(const std::string& text);
  // A number, written in decimal and passed on as text.
  virtual void Out(std::int32_t value);
  // printf-style formatting; the base does nothing with it.
  virtual void Out(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Drops everything.
class CNullErrorLog : public IErrorLog {
 public:
  void Out(const std::string& text) override;
  void Out(std::int32_t value) override;
  using IErrorLog::Out;
};

class CErrorLog : public IErrorLog {
 public:
  // The longest text handed to the sink; longer texts are cut.
  static constexpr std::size_t kMaxTextLength = 511;

  // The one instance. It is never destroyed, so code that runs during
  // process exit can still log.
  static CErrorLog& GetInstance();

  CErrorLog();
  void Out(const std::string& text) override;
  void Out(std::int32_t value) override;
  // Formats into at most kMaxTextLength characters and hands the text on.
  void Out(const char* format, ...) override __attribute__((format(printf, 2, 3)));

  // Replaces the sink; an empty holder puts the null sink back. Meant for
  // set-up while no other thread logs.
  void SetSink(const counted_ptr<IErrorLog>& sink);

 private:
  counted_ptr<IErrorLog> sink_;
};

}  // namespace tamskGameSDK3rd
