/*
 * Serves the built-in MIB module's two entry points. MibInit hands out the interfaces subtree as
 * the supported view. MibQuery answers GETNEXT by walking the interface table column by column,
 * with rows numbered from 1, and rewrites each binding to the next cell after its name. The table
 * comes from an injected source when one is set, otherwise from /sys/class/net sorted by interface
 * index. Names and octet strings put into bindings are allocated with new[], and SnmpUtilOidFree,
 * FreeValue and SnmpUtilVarBindFree release them with delete[].
 */
#include "platform/snmp/mib_module.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/snmp.h"

namespace platform {
namespace {

// iso.org.dod.internet.mgmt.mib-2.interfaces.ifTable.ifEntry
constexpr UINT kIfEntry[] = {1, 3, 6, 1, 2, 1, 2, 2, 1};
constexpr size_t kIfEntryLength = std::size(kIfEntry);
constexpr UINT kIfIndex = 1;
constexpr UINT kIfType = 3;
constexpr UINT kIfPhysAddress = 6;
// The order of traversal: every row of column 1, then of column 3, then of column 6, which is how
// their identifiers sort.
constexpr UINT kColumns[] = {kIfIndex, kIfType, kIfPhysAddress};

constexpr int kArpEthernet = 1;
constexpr int kArpPpp = 512;
constexpr int kArpLoopback = 772;

std::mutex source_mutex;
NetworkInterfaceSource interface_source;

std::vector<NetworkInterface> CurrentInterfaces() {
  // The source is copied under the lock and called outside it, so a slow source does not hold the
  // mutex and a concurrent SetNetworkInterfaceSource cannot swap it mid-call.
  NetworkInterfaceSource source;
  {
    std::lock_guard lock(source_mutex);
    source = interface_source;
  }
  return source ? source() : SystemNetworkInterfaces();
}

AsnInteger32 IfType(int hardware_type) {
  switch (hardware_type) {
    case kArpEthernet: return 6;    // ethernetCsmacd
    case kArpPpp: return 23;        // ppp
    case kArpLoopback: return 24;   // softwareLoopback
    default: return 1;              // other
  }
}

// "aa:bb:cc" as bytes; empty when the text is not such a list.
std::vector<BYTE> ParseHardwareAddress(const std::string& text) {
  std::vector<BYTE> bytes;
  size_t pos = 0;
  // For "aa:bb", the pair "aa" is read at 0, the colon at 2 is stepped over and "bb" is read at 3;
  // pos then reaches 6 and the loop ends with two bytes.
  while (pos + 2 <= text.size()) {
    const std::string pair = text.substr(pos, 2);
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
      return {};
    bytes.push_back(static_cast<BYTE>(std::stoi(pair, nullptr, 16)));
    pos += 2;
    if (pos < text.size() && text[pos] != ':') return {};
    ++pos;
  }
  return bytes;
}

// Compares whole identifiers: component by component, a prefix first.
int CompareOids(const std::vector<UINT>& first, const AsnObjectIdentifier& second) {
  // A shorter identifier that is a prefix of the other sorts first. So the bare ifEntry prefix
  // sorts before every cell under it, and GETNEXT from that prefix yields the first cell.
  const size_t common = std::min<size_t>(first.size(), second.idLength);
  for (size_t i = 0; i < common; ++i) {
    if (first[i] != second.ids[i]) return first[i] < second.ids[i] ? -1 : 1;
  }
  if (first.size() == second.idLength) return 0;
  return first.size() < second.idLength ? -1 : 1;
}

void SetName(SnmpVarBind& binding, const std::vector<UINT>& name) {
  // The old name is freed first, so it must be null or have come from new[].
  SnmpUtilOidFree(&binding.name);
  binding.name.ids = new UINT[name.size()];
  std::copy(name.begin(), name.end(), binding.name.ids);
  binding.name.idLength = static_cast<UINT>(name.size());
}

void FreeValue(AsnAny& value) {
  if (value.asnType == ASN_OCTETSTRING && value.asnValue.string.dynamic) delete[] value.asnValue.string.stream;
  value = AsnAny{};
  value.asnType = ASN_NULL;
}

void SetValue(SnmpVarBind& binding, UINT column, size_t row, const NetworkInterface& entry) {
  FreeValue(binding.value);
  if (column == kIfPhysAddress) {
    binding.value.asnType = ASN_OCTETSTRING;
    auto& string = binding.value.asnValue.string;
    string.length = static_cast<UINT>(entry.address.size());
    // An empty address gets a null stream of length 0, and copying the empty range writes nothing.
    string.stream = string.length != 0 ? new BYTE[string.length] : nullptr;
    std::copy(entry.address.begin(), entry.address.end(), string.stream);
    string.dynamic = TRUE;
    return;
  }
  binding.value.asnType = ASN_INTEGER;
  // ifIndex is the row's sorted position plus one, not the kernel's ifindex.
  binding.value.asnValue.number = column == kIfType ? IfType(entry.hardware_type) : static_cast<AsnInteger32>(row + 1);
}

// Replaces the binding by the first cell of the table after its name; false
// past the table's end.
bool GetNext(SnmpVarBind& binding, const std::vector<NetworkInterface>& table) {
  for (UINT column : kColumns) {
    for (size_t row = 0; row < table.size(); ++row) {
      std::vector<UINT> name(std::begin(kIfEntry), std::end(kIfEntry));
      name.push_back(column);
      name.push_back(static_cast<UINT>(row + 1));
      // Cells are visited in identifier order, so the first cell that sorts after the binding's
      // name is its successor. With three rows, a name ending 2.2.1.1.2 becomes one ending
      // 2.2.1.1.3 with the value 3.
      if (CompareOids(name, binding.name) <= 0) continue;
      SetName(binding, name);
      SetValue(binding, column, row, table[row]);
      return true;
    }
  }
  return false;
}

BOOL MibInit(DWORD, HANDLE* trap_event, AsnObjectIdentifier* supported_view) {
  // The view handed back points into this array, so it must outlive the call.
  static UINT view[] = {1, 3, 6, 1, 2, 1, 2};
  if (trap_event != nullptr) *trap_event = nullptr;
  if (supported_view != nullptr) *supported_view = AsnObjectIdentifier{static_cast<UINT>(std::size(view)), view};
  return TRUE;
}

BOOL MibQuery(BYTE request_type, SnmpVarBindList* bindings, AsnInteger32* error_status, AsnInteger32* error_index) {
  AsnInteger32 status = SNMP_ERRORSTATUS_NOERROR;
  AsnInteger32 index = 0;
  // Any request other than GETNEXT, or a missing list, fails as a general error with error index
  // 0.
  if (request_type != SNMP_PDU_GETNEXT || bindings == nullptr) {
    status = SNMP_ERRORSTATUS_GENERR;
  } else {
    const auto table = CurrentInterfaces();
    // The loop stops at the first binding past the end of the table, whose 1-based position
    // becomes the error index. Bindings before it keep their new names and values.
    for (UINT i = 0; i < bindings->len && status == SNMP_ERRORSTATUS_NOERROR; ++i) {
      if (!GetNext(bindings->list[i], table)) {
        status = SNMP_ERRORSTATUS_NOSUCHNAME;
        index = static_cast<AsnInteger32>(i + 1);
      }
    }
  }
  if (error_status != nullptr) *error_status = status;
  if (error_index != nullptr) *error_index = index;
  return status == SNMP_ERRORSTATUS_NOERROR;
}

// Distinct from every dlopen handle: the address of an object of ours.
char mib_module_tag;

}  // namespace

void SetNetworkInterfaceSource(NetworkInterfaceSource source) {
  std::lock_guard lock(source_mutex);
  interface_source = std::move(source);
}

std::vector<NetworkInterface> SystemNetworkInterfaces() {
  std::vector<std::pair<int, NetworkInterface>> indexed;
  std::error_code error;
  // With the error_code overload, a missing /sys/class/net yields an empty table instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
    int index = 0;
    NetworkInterface row;
    std::string address;
    // Entries without a readable index or type are skipped; an unreadable or malformed address
    // leaves the row with no bytes.
    if (!(std::ifstream(entry.path() / "ifindex") >> index)) continue;
    if (!(std::ifstream(entry.path() / "type") >> row.hardware_type)) continue;
    std::ifstream(entry.path() / "address") >> address;
    row.address = ParseHardwareAddress(address);
    indexed.emplace_back(index, std::move(row));
  }
  // The sort puts rows in kernel index order, since directory iteration order is unspecified.
  std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NetworkInterface> table;
  for (auto& [index, row] : indexed) table.push_back(std::move(row));
  return table;
}

namespace snmp {

bool IsMibModuleName(const char* file_name) { return file_name != nullptr && strcasecmp(file_name, "inetmib1.dll") == 0; }

HMODULE MibModule() { return reinterpret_cast<HMODULE>(&mib_module_tag); }

FARPROC MibModuleExport(const char* name) {
  if (name == nullptr) return nullptr;
  if (std::strcmp(name, "SnmpExtensionInit") == 0) return reinterpret_cast<FARPROC>(&MibInit);
  if (std::strcmp(name, "SnmpExtensionQuery") == 0) return reinterpret_cast<FARPROC>(&MibQuery);
  return nullptr;
}

}  // namespace snmp
}  // namespace platform

int SnmpUtilOidCpy(AsnObjectIdentifier* destination, const AsnObjectIdentifier* source) {
  if (destination == nullptr || source == nullptr) return 0;
  destination->idLength = source->idLength;
  destination->ids = source->idLength != 0 ? new UINT[source->idLength] : nullptr;
  std::copy(source->ids, source->ids + source->idLength, destination->ids);
  return 1;
}

int SnmpUtilOidNCmp(const AsnObjectIdentifier* first, const AsnObjectIdentifier* second, UINT count) {
  const UINT common = std::min({first->idLength, second->idLength, count});
  for (UINT i = 0; i < common; ++i) {
    if (first->ids[i] != second->ids[i]) return first->ids[i] < second->ids[i] ? -1 : 1;
  }
  if (common == count) return 0;
  return static_cast<int>(first->idLength) - static_cast<int>(second->idLength);
}

void SnmpUtilOidFree(AsnObjectIdentifier* identifier) {
  if (identifier == nullptr) return;
  delete[] identifier->ids;
  *identifier = AsnObjectIdentifier{0, nullptr};
}

void SnmpUtilVarBindFree(SnmpVarBind* binding) {
  if (binding == nullptr) return;
  SnmpUtilOidFree(&binding->name);
  // Leaves the value as an empty ASN_NULL.
  platform::FreeValue(binding->value);
}
