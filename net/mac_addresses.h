// The hardware addresses of the machine's Ethernet adapters, read through
// the MIB-II interface table.
#pragma once

#include <set>
#include <string>

namespace net {

// Adds each Ethernet adapter's address as twelve lower-case hexadecimal
// digits. Without one it adds a dial-up adapter's pseudo address, or
// "000000000000" when there is none or the table cannot be read.
void GetMacAddresses(std::set<std::string>& addresses);

}  // namespace net
