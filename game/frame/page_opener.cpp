/*
 * Each open runs as an asynchronous task whose future is kept with its failure action; the frame
 * loop polls the futures without blocking.
 */
#include "game/frame/page_opener.h"

#include <utility>

#include "game/frame/shell_open.h"

namespace app {

CPageOpener::CPageOpener(OpenFunction open)
    : open_(open ? std::move(open) : [](const std::string& address) { return ShellOpen(address.c_str()); }) {}

CPageOpener::~CPageOpener() { WaitForAnswers(); }

void CPageOpener::Open(const std::string& address, std::function<void()> onFailure) {
  openings_.push_back({std::async(std::launch::async, open_, address), std::move(onFailure)});
}

void CPageOpener::TellFailures() {
  std::vector<std::function<void()>> failures;
  for (auto opening = openings_.begin(); opening != openings_.end();) {
    // A zero wait only polls; opens still running stay for a later frame.
    if (opening->opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++opening;
      continue;
    }
    // get is called once, then the entry is erased; an open without an action ends silently.
    if (!opening->opened.get() && opening->onFailure) failures.push_back(std::move(opening->onFailure));
    opening = openings_.erase(opening);
  }
  // After the list is settled: an action may show a box, or open again.
  for (const auto& failure : failures) failure();
}

void CPageOpener::WaitForAnswers() {
  for (Opening& opening : openings_) opening.opened.wait();
}

}  // namespace app
