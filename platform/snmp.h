// The SNMP extension-agent interface of the MIB-II module "inetmib1.dll",
// which LoadLibraryA answers with a built-in module. It serves the interface
// table's ifIndex, ifType and ifPhysAddress columns by GETNEXT, read from
// /sys/class/net (an ARP hardware type of 1 is ifType 6, Ethernet).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/windef.h"

using AsnInteger32 = std::int32_t;

struct AsnObjectIdentifier {
  UINT idLength;
  UINT* ids;
};

struct AsnOctetString {
  BYTE* stream;
  UINT length;
  BOOL dynamic;
};

struct AsnAny {
  BYTE asnType;
  union {
    AsnInteger32 number;
    AsnOctetString string;
  } asnValue;
};

struct SnmpVarBind {
  AsnObjectIdentifier name;
  AsnAny value;
};

struct SnmpVarBindList {
  SnmpVarBind* list;
  UINT len;
};

inline constexpr BYTE ASN_INTEGER = 0x02;
inline constexpr BYTE ASN_OCTETSTRING = 0x04;
inline constexpr BYTE ASN_NULL = 0x05;
inline constexpr BYTE SNMP_PDU_GET = 0xA0;
inline constexpr BYTE SNMP_PDU_GETNEXT = 0xA1;
inline constexpr AsnInteger32 SNMP_ERRORSTATUS_NOERROR = 0;
inline constexpr AsnInteger32 SNMP_ERRORSTATUS_NOSUCHNAME = 2;
inline constexpr AsnInteger32 SNMP_ERRORSTATUS_GENERR = 5;

using PFNSNMPEXTENSIONINIT = BOOL (*)(DWORD time_zero, HANDLE* trap_event, AsnObjectIdentifier* supported_view);
using PFNSNMPEXTENSIONQUERY = BOOL (*)(BYTE request_type, SnmpVarBindList* bindings, AsnInteger32* error_status,
                                       AsnInteger32* error_index);

// Copies the identifier's components into a new allocation. 1, or 0 when
// the source is null.
int SnmpUtilOidCpy(AsnObjectIdentifier* destination, const AsnObjectIdentifier* source);
// Compares the first `count` components, then the lengths when one is
// shorter than that: <0, 0 or >0.
int SnmpUtilOidNCmp(const AsnObjectIdentifier* first, const AsnObjectIdentifier* second, UINT count);
void SnmpUtilOidFree(AsnObjectIdentifier* identifier);
// Frees the name and a dynamic octet-string value, and empties the binding.
void SnmpUtilVarBindFree(SnmpVarBind* binding);

namespace platform {

// One row of the interface table: the ARP hardware type and address bytes.
struct NetworkInterface {
  int hardware_type = 0;
  std::vector<BYTE> address;
};

using NetworkInterfaceSource = std::function<std::vector<NetworkInterface>()>;

// Where the built-in MIB module reads the interface table; null restores
// /sys/class/net. Tests inject their own table.
void SetNetworkInterfaceSource(NetworkInterfaceSource source);
std::vector<NetworkInterface> SystemNetworkInterfaces();

}  // namespace platform
