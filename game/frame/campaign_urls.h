// The two web addresses the game opens (the campaign page from the menu and
// the caption buttons, the thank-you page at exit) and the mark that keeps
// the thank-you page shut after an exception report.
#pragma once

#include <atomic>
#include <string>

namespace app {

// The service's home page, to which config.ini's [CAMPAIGN] values are
// appended. The service does not exist, so the address lies under a domain
// reserved never to resolve.
inline constexpr char kServiceHomeUrl[] = "https://korvane-puzzle.invalid/";

// 255 bytes and the terminating zero, as the addresses always were.
inline constexpr size_t kUrlCapacity = 256;

inline char CampaignUrl[kUrlCapacity] = {};
inline char ThanksUrl[kUrlCapacity] = {};

// Set by the exception reports on the application thread, read at exit.
inline std::atomic<bool> SkipThanksPage{false};

// Copies the text into the buffer; a text longer than 255 bytes is dropped
// (the buffer is left empty), never cut into another address.
void SetUrl(char (&buffer)[kUrlCapacity], const std::string& text);

// Reads CP_URL and THANKS_URL of [CAMPAIGN] from the INI file at that path
// (a missing file, section or key reads as empty) and sets both addresses to
// the home page followed by each value.
void ReadCampaignUrls(const std::string& ini_path);

// Opens the campaign page in the browser, off the frame loop (see
// CPageOpener); when the shell cannot, a message box on a later frame says
// so and names the address, so that a click is never left without an
// answer. Called in the frame loop.
void OpenCampaignPage();

}  // namespace app
