/*
 * Checks net::GetMacAddresses twice. It first uses interface tables supplied through
 * platform::SetNetworkInterfaceSource, then the machine's adapters as Linux lists them under
 * /sys/class/net. The table cases show the rules: each Ethernet address appears once, other types
 * are skipped, a zero fallback is used, and dial-up addresses are kept only when nothing else
 * remains.
 */
#include "net/mac_addresses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/snmp.h"

namespace {

using platform::NetworkInterface;

// These are interface type codes as /sys/class/net/<name>/type reports them, and only kEther is
// counted.
constexpr int kEther = 1;
constexpr int kLoopback = 772;
constexpr int kPpp = 512;

std::set<std::string> AddressesOf(std::vector<NetworkInterface> table) {
  // The table is copied into the source, and the source is removed afterwards so later calls read
  // the machine again.
  platform::SetNetworkInterfaceSource([table] { return table; });
  std::set<std::string> addresses;
  net::GetMacAddresses(addresses);
  platform::SetNetworkInterfaceSource(nullptr);
  return addresses;
}

TEST(MacAddressesTest, ListsEachEthernetAddressOnceWithFallbacks) {
  const NetworkInterface first{kEther, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};
  const NetworkInterface second{kEther, {0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56}};
  const NetworkInterface dial_up{kEther, {'D', 'E', 'S', 'T', 0, 7}};
  const NetworkInterface later_dial_up{kEther, {'D', 'E', 'S', 'T', 0, 9}};
  const NetworkInterface zeros{kEther, {0, 0, 0, 0, 0, 0}};
  const NetworkInterface loopback{kLoopback, {0, 0, 0, 0, 0, 0}};
  const NetworkInterface ppp{kPpp, {1, 2, 3, 4, 5, 6}};
  const NetworkInterface no_address{kEther, {}};
  const NetworkInterface short_address{kEther, {1, 2, 3}};
  // Addresses come out as lowercase hex, for example {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E} becomes
  // "001a2b3c4d5e". When only dial-up entries exist, the last one is kept. Entries shorter than
  // six bytes are skipped.
  const struct {
    const char* name;
    std::vector<NetworkInterface> table;
    std::set<std::string> addresses;
  } cases[] = {
      {"no adapter", {}, {"000000000000"}},
      {"loopback only", {loopback}, {"000000000000"}},
      {"one adapter", {loopback, first}, {"001a2b3c4d5e"}},
      {"two adapters", {second, loopback, first}, {"001a2b3c4d5e", "f0debc9a7856"}},
      {"duplicates", {first, first}, {"001a2b3c4d5e"}},
      {"dial-up only, the last one", {dial_up, later_dial_up}, {"4445535400" "09"}},
      {"dial-up beside an adapter", {dial_up, first}, {"001a2b3c4d5e"}},
      {"zeros and not Ethernet", {zeros, ppp, loopback}, {"000000000000"}},
      {"no or short address", {no_address, short_address, second}, {"f0debc9a7856"}},
  };
  for (const auto& test : cases) EXPECT_EQ(AddressesOf(test.table), test.addresses) << test.name;
}

TEST(MacAddressesTest, ReadsTheMachinesEthernetAdapters) {
  std::set<std::string> expected;
  std::error_code error;
  // The error_code overload yields no entries instead of throwing when the directory is missing,
  // which leaves the zero fallback.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
    int type = 0;
    std::string address;
    if (!(std::ifstream(entry.path() / "type") >> type) || type != kEther) continue;
    std::ifstream(entry.path() / "address") >> address;
    std::string digits;
    for (char c : address)
      if (c != ':') digits += c;
    if (digits.size() == 12 && digits != "000000000000" && digits.rfind("4445535400", 0) != 0) expected.insert(digits);
  }
  if (expected.empty()) expected.insert("000000000000");
  std::set<std::string> addresses;
  net::GetMacAddresses(addresses);
  EXPECT_EQ(addresses, expected);
}

}  // namespace
