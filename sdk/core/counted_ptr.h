// counted_ptr: the SDK's reference-counted pointer with checked element
// access. The reference count is atomic, so copies held by different threads
// (each guarded by its own lock, as locked_counted_ptr does) may be made and
// released at the same time; a single holder object shared between threads is
// still guarded by its owner's lock or kept in a locked_counted_ptr.
#pragma once

#include <atomic>
#include <cstdint>

#include "sdk/core/exceptions.h"

namespace tamskGameSDK3rd {

// The control block shared by every holder of one object. Subclasses decide
// how the object is destroyed when the last owning holder lets go.
class counted_ptr_deleter {
 public:
  virtual ~counted_ptr_deleter() = default;
  virtual void DestroyObject() = 0;

  std::atomic<std::int32_t> reference_count{0};
  // When clear, the last release frees only this block, never the object.
  bool owner = false;
  // How many elements the pointer addresses (1 for a single object).
  std::uint32_t element_count = 0;
};

// The block Reset makes when the caller gives none: deletes a single object
// or an array.
template <class T>
class counted_ptr_default_deleter : public counted_ptr_deleter {
 public:
  counted_ptr_default_deleter(T* object, bool is_array) : object_(object), is_array_(is_array) {}
  void DestroyObject() override {
    if (is_array_) {
      delete[] object_;
    } else {
      delete object_;
    }
  }

 private:
  T* object_;
  bool is_array_;
};

template <class T>
class counted_ptr {
 public:
  counted_ptr() = default;
  // Holds one object; with owner set the last release deletes it.
  counted_ptr(T* object, bool owner) { Reset(object, owner, 1, false, nullptr); }
  counted_ptr(const counted_ptr& other)
      : pointer_(other.pointer_), index_(other.index_), block_(other.block_) {
    AddReference();
  }
  counted_ptr& operator=(const counted_ptr& other) {
    if (this != &other) {
      Release();
      pointer_ = other.pointer_;
      index_ = other.index_;
      block_ = other.block_;
      AddReference();
    }
    return *this;
  }
  ~counted_ptr() { Release(); }

  // Drops what the holder had, then holds `count` elements at p. A given
  // deleter becomes the holder's control block (the holder takes it over,
  // also when Reset throws); otherwise a default block deletes p (as an array
  // when is_array is set). With count 0 every checked access fails.
  // Throws OKR::CSyntaxException when a deleter comes without ownership.
  void Reset(T* p, bool owner, std::uint32_t count, bool is_array, counted_ptr_deleter* deleter) {
    Release();
    index_ = 0;
    pointer_ = p;
    if (!owner && deleter != nullptr) {
      delete deleter;
      if (count != 0) {
        throw OKR::CSyntaxException("所有権が無いのに解体オブジェクトが指定されている");
      }
      return;
    }
    if (count == 0 && !owner) {
      return;
    }
    // An owned object gets its block even with count 0, so it is still freed.
    block_ = deleter != nullptr ? deleter : new counted_ptr_default_deleter<T>(p, is_array);
    block_->reference_count = 1;
    block_->owner = owner;
    block_->element_count = count;
  }

  // Drops this holder's reference and empties it; the last owning reference
  // destroys the object. A holder without a block keeps its pointer.
  void Release() {
    if (block_ == nullptr) {
      return;
    }
    if (--block_->reference_count == 0) {
      if (block_->owner) {
        block_->DestroyObject();
      }
      delete block_;
    }
    pointer_ = nullptr;
    block_ = nullptr;
  }

  // Checked pointer to the current element.
  T* Get() const { return At(0); }
  // Checked pointer to the element `offset` after the current one. Throws
  // OKR::CNullPointerException for an empty holder and
  // OKR::CIndexOutOfBoundsException when that element is outside the array.
  T* At(std::int32_t offset) const {
    if (pointer_ == nullptr) {
      throw OKR::CNullPointerException();
    }
    const std::uint32_t element = static_cast<std::uint32_t>(index_) + static_cast<std::uint32_t>(offset);
    if (element >= GetElementCount()) {
      throw OKR::CIndexOutOfBoundsException();
    }
    return pointer_ + element;
  }
  // Unchecked; null for an empty holder.
  T* ElementAt(std::int32_t offset) const {
    return pointer_ == nullptr ? nullptr : pointer_ + (std::int64_t{index_} + offset);
  }
  T& operator*() const { return *At(0); }
  T* operator->() const { return At(0); }

  bool IsNull() const { return pointer_ == nullptr; }
  std::uint32_t GetElementCount() const { return block_ == nullptr ? 0 : block_->element_count; }

 private:
  void AddReference() {
    if (block_ != nullptr) {
      ++block_->reference_count;
    }
  }

  T* pointer_ = nullptr;
  // The current element within the array.
  std::int32_t index_ = 0;
  counted_ptr_deleter* block_ = nullptr;
};

}  // namespace tamskGameSDK3rd
