/*
 * Keeps a region handle together with a flag saying whether this record must delete it. Copies
 * take the handle with the flag left false, and moves pass the flag on and clear it in the source.
 * Every path that replaces or ends the record goes through DeleteOwnedRegion.
 */
#include "sdk/core/window_option.h"

#include <utility>

#include "platform/gdi32.h"

namespace tamskGameSDK3rd {

WindowOption::~WindowOption() {
  DeleteOwnedRegion();
}

WindowOption::WindowOption(const WindowOption& other)
    : caption(other.caption),
      class_name(other.class_name),
      dialog_template(other.dialog_template),
      width(other.width),
      height(other.height),
      style(other.style),
      centre(other.centre),
      region_(other.region_) {}

// The copy owns nothing, so the move assignment only deletes this record's own region and takes
// the copied fields.
WindowOption& WindowOption::operator=(const WindowOption& other) {
  if (this != &other) {
    WindowOption copy(other);
    *this = std::move(copy);
  }
  return *this;
}

WindowOption::WindowOption(WindowOption&& other) noexcept
    : caption(std::move(other.caption)),
      class_name(std::move(other.class_name)),
      dialog_template(other.dialog_template),
      width(other.width),
      height(other.height),
      style(other.style),
      centre(other.centre),
      region_(other.region_),
      owns_region_(std::exchange(other.owns_region_, false)) {}

WindowOption& WindowOption::operator=(WindowOption&& other) noexcept {
  if (this != &other) {
    DeleteOwnedRegion();
    caption = std::move(other.caption);
    class_name = std::move(other.class_name);
    dialog_template = other.dialog_template;
    width = other.width;
    height = other.height;
    style = other.style;
    centre = other.centre;
    region_ = other.region_;
    owns_region_ = std::exchange(other.owns_region_, false);
  }
  return *this;
}

void WindowOption::SetRegion(HRGN region) {
  // Setting the held handle again only marks it owned, so a region handed back after TakeRegion is
  // owned once more and not deleted; null owns nothing.
  if (region == region_) {
    owns_region_ = region != nullptr;
    return;
  }
  DeleteOwnedRegion();
  region_ = region;
  owns_region_ = region != nullptr;
}

HRGN WindowOption::TakeRegion() {
  owns_region_ = false;
  return region_;
}

void WindowOption::DeleteOwnedRegion() {
  if (owns_region_) {
    // Clearing the flag makes a later call, such as the destructor after a move assignment, delete
    // nothing.
    DeleteObject(region_);
    owns_region_ = false;
  }
}

}  // namespace tamskGameSDK3rd
