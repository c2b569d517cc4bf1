// A control block that deletes its object and then runs a callback, so the
// object's maker learns when the last holder has let go.
#pragma once

#include "sdk/core/counted_ptr.h"
#include "sdk/core/function_callback.h"

namespace tamskGameSDK3rd {

template <class T>
class counted_ptr_callback_deleter : public counted_ptr_deleter {
 public:
  counted_ptr_callback_deleter(T* object, const counted_ptr<function_callback>& callback)
      : object_(object), callback_(callback) {}
  // Deletes the object through its virtual destructor, then runs the
  // callback; the callback holder goes with the block.
  void DestroyObject() override {
    delete object_;
    callback_->Run();
  }

 private:
  T* object_;
  counted_ptr<function_callback> callback_;
};

}  // namespace tamskGameSDK3rd
