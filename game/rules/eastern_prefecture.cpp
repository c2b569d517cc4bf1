/*
 * Tells whether an area name is one of a fixed set of prefecture names.
 */
#include "game/rules/eastern_prefecture.h"

#include <set>

namespace rules {

bool IsEasternPrefecture(const std::string& area) {
  // Built once, on the first call.
  static const std::set<std::string> kEastern = {
      "北海道", "青森", "岩手", "宮城", "秋田", "山形", "福島", "茨城", "栃木",
      "群馬", "埼玉", "千葉", "東京", "神奈川", "新潟", "山梨", "長野", "静岡",
  };
  // Only an exact byte match counts.
  return kEastern.count(area) != 0;
}

}  // namespace rules
