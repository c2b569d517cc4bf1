// Pages open off the calling thread: Open returns while the shell is still
// at work, and a page the shell could not open is told once, on the thread
// that asks for the failures, at a call after its answer came.
#include "game/frame/page_opener.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace app {
namespace {

TEST(PageOpenerTest, OpensOffTheCallingThreadAndTellsEachFailureOnceAfterItsAnswer) {
  // The shell's answer for each address, given by the test when it likes;
  // one not given within a minute is a failure, so that an opener that
  // waited for the answer in Open fails the test instead of hanging it.
  std::map<std::string, std::promise<bool>> answers;
  std::map<std::string, std::shared_future<bool>> awaited;
  for (const char* address : {"https://a.invalid/", "https://b.invalid/", "https://c.invalid/"}) {
    awaited[address] = answers[address].get_future().share();
  }
  std::vector<std::string> told;
  std::vector<std::thread::id> told_on;
  {
    CPageOpener opener([&awaited](const std::string& address) {
      const std::shared_future<bool>& answer = awaited.at(address);
      return answer.wait_for(std::chrono::minutes(1)) == std::future_status::ready && answer.get();
    });
    for (const auto& [address, answer] : awaited) {
      opener.Open(address, [&told, &told_on, address] {
        told.push_back(address);
        told_on.push_back(std::this_thread::get_id());
      });
    }
    opener.TellFailures();
    EXPECT_TRUE(told.empty());

    answers["https://a.invalid/"].set_value(false);
    answers["https://b.invalid/"].set_value(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (told.empty() && std::chrono::steady_clock::now() < deadline) {
      opener.TellFailures();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    opener.TellFailures();
    EXPECT_EQ(told, std::vector<std::string>{"https://a.invalid/"});

    answers["https://c.invalid/"].set_value(false);
    opener.WaitForAnswers();
    opener.TellFailures();
    opener.TellFailures();
  }
  EXPECT_EQ(told, (std::vector<std::string>{"https://a.invalid/", "https://c.invalid/"}));
  for (const std::thread::id id : told_on) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace app
