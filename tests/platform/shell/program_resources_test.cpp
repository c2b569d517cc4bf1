/*
 * Registers a table of program resources, then checks that FindResourceA finds entries by numeric
 * or string name and type, and that loading yields the table's own bytes.
 */
#include <gtest/gtest.h>

#include "platform/resources.h"

namespace platform {
namespace {

TEST(ProgramResources, FoundByNumberOrNameAndTypeAndReadInPlace) {
  static const char picture[] = "picture bytes";
  static const char text[] = "text";
  static const ProgramResource table[] = {
      {"CUSTOM", MAKEINTRESOURCEA(150), picture, sizeof(picture)},
      {MAKEINTRESOURCEA(10), "NAMED", text, sizeof(text)},
  };
  SetProgramResources(table);

  // The type "custom" finds "CUSTOM", and "named" later finds "NAMED", so lookups ignore case.
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(150), "custom");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, found), sizeof(picture));
  // LockResource returns the table's own pointer, so the data is read in place; the table is
  // static so it outlives the lookups.
  EXPECT_EQ(LockResource(LoadResource(nullptr, found)), static_cast<const void*>(picture));
  EXPECT_NE(FindResourceA(nullptr, "named", MAKEINTRESOURCEA(10)), nullptr);

  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(151), "CUSTOM"), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(150), "OTHER"), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "IDR_MENU", RT_MENU), nullptr);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  // Clearing the table keeps later tests from finding these entries.
  SetProgramResources({});
}

}  // namespace
}  // namespace platform
