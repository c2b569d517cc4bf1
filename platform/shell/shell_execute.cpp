/*
 * Carries out ShellExecuteA for web addresses only, after IsOpenableUrl has screened the address.
 * When the video back end opens pages in a browser, the desktop opener is run on it. Otherwise the
 * address is printed to standard error and kept in a list, which tests read and clear under one
 * mutex.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/shellapi.h"
#include "platform/shell/url_opener.h"
#include "platform/window/video_backend.h"

namespace {

constexpr size_t kMaxUrlLength = 2048;

std::mutex record_mutex;
std::vector<std::string> recorded_opens;

HINSTANCE Result(std::intptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

bool StartsWithNoCase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// Letters, digits and the characters a URL may hold unescaped (RFC 3986's
// unreserved and reserved sets) and '%' for escapes.
bool IsUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the set's terminating null, which is why '\0' is excluded separately.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

namespace platform {

bool IsOpenableUrl(const char* url) {
  if (url == nullptr) return false;
  size_t scheme = 0;
  if (StartsWithNoCase(url, "http://")) scheme = 7;
  else if (StartsWithNoCase(url, "https://")) scheme = 8;
  else return false;
  // strnlen stops one past the limit, so an over-long address is rejected without being read to
  // its end.
  const size_t length = strnlen(url, kMaxUrlLength + 1);
  if (length <= scheme || length > kMaxUrlLength) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!IsUrlCharacter(url[i])) return false;
  }
  return url[scheme] != '/';
}

std::vector<std::string> RecordedShellOpens() {
  std::lock_guard lock(record_mutex);
  return recorded_opens;
}

void ForgetShellOpens() {
  std::lock_guard lock(record_mutex);
  recorded_opens.clear();
}

}  // namespace platform

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
  const bool open = operation == nullptr || std::strcmp(operation, "open") == 0;
  if (!open || !platform::IsOpenableUrl(file)) return Result(SE_ERR_ACCESSDENIED);
  if (!platform::Video().OpensPagesInBrowser()) {
    std::fprintf(stderr, "[open] %s\n", file);
    std::lock_guard lock(record_mutex);
    recorded_opens.emplace_back(file);
    // 33 is above 32, which the interface reads as success.
    return Result(33);
  }
  // xdg-open that finds no browser ends with a failure: the address was not
  // opened, as when xdg-open itself is missing.
  return platform::detail::RunOpener("xdg-open", file, platform::detail::kOpenerAnswerWaitMs) ? Result(33)
                                                                                            : Result(SE_ERR_NOASSOC);
}
