// function_callback: the SDK's callable object, a plain function or a member
// function bound to an object, called through Run. Callbacks are held
// through counted_ptr.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "sdk/core/counted_ptr.h"

namespace tamskGameSDK3rd {

class function_callback {
 public:
  virtual ~function_callback() = default;
  // Calls the function; its result, or 0 for a function without one.
  virtual std::int32_t Run() = 0;
  // Replaces the object a member function is called on (a pointer to the
  // variant's class). Throws OKR::CRuntimeException on a callback that has
  // no object.
  virtual void bind(void* object);
};

namespace detail {

// Calls `function` with `arguments`; its result as 32 bits, 0 for void.
template <class Function, class... Arguments>
std::int32_t CallbackResult(Function function, Arguments... arguments) {
  if constexpr (std::is_void_v<std::invoke_result_t<Function, Arguments...>>) {
    std::invoke(function, arguments...);
    return 0;
  } else {
    return static_cast<std::int32_t>(std::invoke(function, arguments...));
  }
}

// The object and member function shared by the member-function variants.
template <class T, class Method>
class member_callback_base : public function_callback {
 public:
  member_callback_base(T* object, Method method) : object_(object), method_(method) {}
  void bind(void* object) override { object_ = static_cast<T*>(object); }

 protected:
  T* object_;
  Method method_;
};

}  // namespace detail

// A plain function without arguments; bind throws.
template <class R>
class function_callback_function : public function_callback {
 public:
  explicit function_callback_function(R (*function)()) : function_(function) {}
  std::int32_t Run() override {
    return detail::CallbackResult(function_);
  }

 private:
  R (*function_)();
};

// A member function called with a fixed argument.
template <class T, class R, class Arg>
class function_callback_member_arg : public detail::member_callback_base<T, R (T::*)(Arg)> {
 public:
  function_callback_member_arg(T* object, R (T::*method)(Arg), Arg argument)
      : detail::member_callback_base<T, R (T::*)(Arg)>(object, method), argument_(argument) {}
  std::int32_t Run() override {
    return detail::CallbackResult(this->method_, this->object_, argument_);
  }

 private:
  Arg argument_;
};

// A member function called with a fixed argument whose last result's low
// byte is kept.
template <class T, class R, class Arg>
class function_callback_member_arg_result : public detail::member_callback_base<T, R (T::*)(Arg)> {
 public:
  function_callback_member_arg_result(T* object, R (T::*method)(Arg), Arg argument)
      : detail::member_callback_base<T, R (T::*)(Arg)>(object, method), argument_(argument) {}
  std::int32_t Run() override {
    const std::int32_t result = detail::CallbackResult(this->method_, this->object_, argument_);
    result_ = static_cast<std::uint8_t>(result);
    return result;
  }
  std::uint8_t GetResult() const { return result_; }

 private:
  std::uint8_t result_ = 0;
  Arg argument_;
};

// A member function without arguments.
template <class T, class R>
class function_callback_member : public detail::member_callback_base<T, R (T::*)()> {
 public:
  function_callback_member(T* object, R (T::*method)())
      : detail::member_callback_base<T, R (T::*)()>(object, method) {}
  std::int32_t Run() override {
    return detail::CallbackResult(this->method_, this->object_);
  }
};

template <class R>
counted_ptr<function_callback> CreateFunctionCallback(R (*function)()) {
  return counted_ptr<function_callback>(new function_callback_function<R>(function), true);
}

template <class T, class R, class Arg>
counted_ptr<function_callback> CreateMemberCallback(R (T::*method)(Arg), T* object,
                                                    std::type_identity_t<Arg> argument) {
  return counted_ptr<function_callback>(new function_callback_member_arg<T, R, Arg>(object, method, argument),
                                        true);
}

}  // namespace tamskGameSDK3rd
