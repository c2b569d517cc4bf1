#include "sdk/core/callback_deleter.h"

#include <gtest/gtest.h>

#include <string>

namespace tamskGameSDK3rd {
namespace {

// The maker hears of the release only after the object is gone, and only
// when the last holder lets go.
TEST(CallbackDeleter, DeletesTheObjectThenRunsTheCallbackOnce) {
  std::string events;
  struct Object {
    ~Object() { *events += "deleted "; }
    std::string* events;
  };
  struct Maker {
    std::int32_t Released(Object* object) {
      *events += object != nullptr ? "released" : "released null";
      return 0;
    }
    std::string* events;
  } maker{&events};

  auto* object = new Object{&events};
  {
    counted_ptr<Object> holder;
    holder.Reset(object, true, 1, false,
                 new counted_ptr_callback_deleter<Object>(
                     object, CreateMemberCallback(&Maker::Released, &maker, object)));
    counted_ptr<Object> copy = holder;
    holder.Release();
    EXPECT_EQ(events, "");
  }
  EXPECT_EQ(events, "deleted released");
}

}  // namespace
}  // namespace tamskGameSDK3rd
