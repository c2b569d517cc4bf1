/*
 * Reads adapter hardware addresses from the MIB-II interface table through the SNMP extension
 * agent in inetmib1.dll, loaded at run time. After the agent is initialised, WalkInterfaceTable
 * steps the ifType and ifPhysAddress columns together, one row per GETNEXT. It adds each Ethernet
 * row's address as hex text and sets aside dial-up pseudo addresses. GetMacAddresses falls back on
 * such a pseudo address, or on all zeros, only when no Ethernet address was found.
 */
#include "net/mac_addresses.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/clock.h"
#include "platform/dynamic_library.h"
#include "platform/snmp.h"

namespace net {
namespace {

// Both column identifiers have ten components, 1.3.6.1.2.1.2.2.1 plus the column number 3 or 6.
constexpr UINT kIfEntryColumnLength = 10;
// The ifType value of an Ethernet (ethernetCsmacd) interface.
constexpr AsnInteger32 kEthernet = 6;
// What a dial-up adapter shows as its first five address bytes.
constexpr BYTE kDialUpPrefix[] = {'D', 'E', 'S', 'T', 0};

std::string FormatAddress(const BYTE* bytes) {
  // Twelve hex digits and the terminating zero.
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                bytes[5]);
  return text;
}

// Walks ifType and ifPhysAddress side by side with GETNEXT and adds the
// Ethernet rows' addresses; answers the last dial-up pseudo address seen.
std::optional<std::string> WalkInterfaceTable(PFNSNMPEXTENSIONQUERY query, std::set<std::string>& addresses) {
  UINT if_type_ids[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 3};
  UINT if_phys_address_ids[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 6};
  const AsnObjectIdentifier if_type{kIfEntryColumnLength, if_type_ids};
  const AsnObjectIdentifier if_phys_address{kIfEntryColumnLength, if_phys_address_ids};
  SnmpVarBind bindings[2] = {};
  // The agent rewrites each binding's name to the next row's identifier in place, so the names
  // start as copies of the bare column identifiers and GETNEXT returns the first row.
  SnmpUtilOidCpy(&bindings[0].name, &if_type);
  SnmpUtilOidCpy(&bindings[1].name, &if_phys_address);
  SnmpVarBindList list{bindings, 2};

  std::optional<std::string> dial_up;
  AsnInteger32 status = 0;
  AsnInteger32 index = 0;
  while (query(SNMP_PDU_GETNEXT, &list, &status, &index)) {
    // A name that no longer begins with the ifType column means every row was read.
    if (SnmpUtilOidNCmp(&bindings[0].name, &if_type, kIfEntryColumnLength) != 0) break;
    // Non-Ethernet rows are skipped, but both bindings have already advanced, so the two columns
    // stay on the same row.
    if (bindings[0].value.asnType != ASN_INTEGER || bindings[0].value.asnValue.number != kEthernet) continue;
    if (SnmpUtilOidNCmp(&bindings[1].name, &if_phys_address, kIfEntryColumnLength) != 0) break;
    const AsnOctetString& address = bindings[1].value.asnValue.string;
    // Fewer than six bytes cannot be formatted as an address.
    if (bindings[1].value.asnType != ASN_OCTETSTRING || address.length < 6) continue;
    // All five prefix bytes are compared, including its trailing zero.
    if (std::memcmp(address.stream, kDialUpPrefix, sizeof kDialUpPrefix) == 0) {
      dial_up = FormatAddress(address.stream);
      continue;
    }
    static constexpr BYTE kZeros[6] = {};
    if (std::memcmp(address.stream, kZeros, sizeof kZeros) == 0) continue;
    addresses.insert(FormatAddress(address.stream));
  }
  // Frees the copied names and the last values the agent returned.
  SnmpUtilVarBindFree(&bindings[0]);
  SnmpUtilVarBindFree(&bindings[1]);
  return dial_up;
}

}  // namespace

void GetMacAddresses(std::set<std::string>& addresses) {
  std::optional<std::string> dial_up;
  const HMODULE module = LoadLibraryA("inetmib1.dll");
  if (module != nullptr) {
    const auto init = reinterpret_cast<PFNSNMPEXTENSIONINIT>(GetProcAddress(module, "SnmpExtensionInit"));
    const auto query = reinterpret_cast<PFNSNMPEXTENSIONQUERY>(GetProcAddress(module, "SnmpExtensionQuery"));
    HANDLE trap_event = nullptr;
    AsnObjectIdentifier view{};
    // The agent's initialisation is given the current tick count as its start time, and a query
    // runs only when both entry points were found.
    if (init != nullptr && query != nullptr && init(GetTickCount(), &trap_event, &view))
      dial_up = WalkInterfaceTable(query, addresses);
  }
  // The set is given exactly one fallback entry, and only when it is still empty, so entries the
  // caller added beforehand also suppress it.
  if (addresses.empty()) addresses.insert(dial_up.value_or("000000000000"));
}

}  // namespace net
