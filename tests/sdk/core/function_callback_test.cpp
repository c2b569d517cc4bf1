/*
 * Tests the callbacks built by CreateFunctionCallback and CreateMemberCallback, and
 * CInitExitCallbacks, which keeps separate init and exit lists of them. Run calls the wrapped
 * function with the argument stored at creation, and bind swaps the target object of a member
 * callback. RunAll runs a list front to back and stops by throwing at an empty holder.
 */
#include "sdk/core/function_callback.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/core/exceptions.h"
#include "sdk/core/init_exit_callbacks.h"

namespace tamskGameSDK3rd {
namespace {

const std::string kBindOnFunction =
    "\x83\x81\x83\x93\x83o\x8A\xD6\x90\x94\x82\xD6\x82\xCC" "function_callback\x82\xC9\x91\xCE\x82\xB5"
    "\x82\xC4" "bind\x82\xF0\x8Ds\x82\xC8\x82\xC1\x82\xBD";

// Shared by several tests, so each test that counts resets it first.
int counted_calls = 0;
std::int32_t CountCall() {
  return ++counted_calls;
}

struct Counter {
  std::int32_t Add(std::int32_t amount) { return total += amount; }
  void Touch() { ++touched; }
  std::int32_t total = 0;
  int touched = 0;
};

TEST(FunctionCallback, PlainFunctionRunsAndRefusesBind) {
  counted_calls = 0;
  counted_ptr<function_callback> callback = CreateFunctionCallback(&CountCall);
  EXPECT_EQ(callback->Run(), 1);
  EXPECT_EQ(callback->Run(), 2);
  try {
    // A plain function has no object to replace, so bind throws a CRuntimeException with
    // kBindOnFunction.
    callback->bind(nullptr);
    ADD_FAILURE() << "bind did not throw";
  } catch (const OKR::CRuntimeException& e) {
    EXPECT_EQ(e.GetMessageText(), kBindOnFunction);
  }
}

// bind changes the object only: the next Run calls the same member function
// with the same argument on the new object.
TEST(FunctionCallback, BindReplacesOnlyTheObject) {
  Counter first;
  Counter second;
  // The argument 5 is stored once; each Run adds 5 to whichever object is bound at that time.
  counted_ptr<function_callback> callback = CreateMemberCallback(&Counter::Add, &first, 5);
  EXPECT_EQ(callback->Run(), 5);
  callback->bind(&second);
  EXPECT_EQ(callback->Run(), 5);
  EXPECT_EQ(callback->Run(), 10);
  EXPECT_EQ(first.total, 5);
  EXPECT_EQ(second.total, 10);
}

TEST(FunctionCallback, MemberVariantsWithoutArgumentOrKeepingTheResult) {
  Counter counter;
  function_callback_member<Counter, void> touch(&counter, &Counter::Touch);
  // A void member function still gives Run an answer: 0.
  EXPECT_EQ(touch.Run(), 0);
  EXPECT_EQ(counter.touched, 1);

  // counter.total is still 0, so Add(0x1FF) makes Run answer 0x1FF.
  function_callback_member_arg_result<Counter, std::int32_t, std::int32_t> add(&counter, &Counter::Add, 0x1FF);
  EXPECT_EQ(add.Run(), 0x1FF);
  EXPECT_EQ(add.GetResult(), 0xFF);  // the low byte
}

TEST(InitExitCallbacks, RunAllRunsInOrderAndRefusesEmptyHolders) {
  std::string order;
  struct Recorder {
    std::int32_t Append(char c) {
      order->push_back(c);
      return 0;
    }
    std::string* order;
  } recorder{&order};

  CInitExitCallbacks::CallbackList list;
  list.push_back(CreateMemberCallback(&Recorder::Append, &recorder, 'a'));
  list.push_back(CreateMemberCallback(&Recorder::Append, &recorder, 'b'));
  CInitExitCallbacks::RunAll(list);
  EXPECT_EQ(order, "ab");

  // emplace_back default-constructs a counted_ptr that holds no callback.
  list.emplace_back();  // an empty holder
  list.push_back(CreateMemberCallback(&Recorder::Append, &recorder, 'c'));
  // RunAll runs 'a' and 'b' again, throws at the empty holder and never reaches 'c', so order
  // becomes "abab".
  EXPECT_THROW(CInitExitCallbacks::RunAll(list), OKR::CNullPointerException);
  EXPECT_EQ(order, "abab");
}

TEST(InitExitCallbacks, KeepsTheTwoListsApart) {
  counted_calls = 0;
  CInitExitCallbacks* callbacks = CInitExitCallbacks::GetInstance();
  EXPECT_EQ(CInitExitCallbacks::GetInstance(), callbacks);
  callbacks->AddInitCallback(CreateFunctionCallback(&CountCall));
  callbacks->AddExitCallback(CreateFunctionCallback(&CountCall));
  callbacks->AddExitCallback(CreateFunctionCallback(&CountCall));
  // The init list holds one callback and the exit list two, so the count goes to 1 and then to 3.
  CInitExitCallbacks::RunAll(callbacks->GetInitList());
  EXPECT_EQ(counted_calls, 1);
  CInitExitCallbacks::RunAll(callbacks->GetExitList());
  EXPECT_EQ(counted_calls, 3);
  CInitExitCallbacks::DestroyInstance();
}

}  // namespace
}  // namespace tamskGameSDK3rd
