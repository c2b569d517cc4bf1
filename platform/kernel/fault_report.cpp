#include "platform/fault_report.h"

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/files/file_system.h"

namespace {

// The sanitizers keep their own fault handlers and stacks.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Everything the handler needs, prepared before any fault.
struct PreparedReport {
  std::string host_path;
  platform::FaultReportTexts texts;
  long utc_offset_seconds = 0;
  int exit_code = 1;
};

PreparedReport* prepared = nullptr;

// Fixed-size text built without allocation.
struct Line {
  char bytes[64];
  size_t length = 0;
  void Put(char c) {
    if (length < sizeof(bytes)) bytes[length++] = c;
  }
  void Put(const char* text) {
    while (*text != '\0') Put(*text++);
  }
  void Decimal(unsigned long value, int width, char fill) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (int i = count; i < width; ++i) Put(fill);
    while (count > 0) Put(digits[--count]);
  }
  void Hex(std::uint64_t value, int width) {
    static const char kDigits[] = "0123456789abcdef";
    char digits[17];
    int count = 0;
    do {
      digits[count++] = kDigits[value & 15];
      value >>= 4;
    } while (value != 0);
    for (int i = count; i < width; ++i) Put('0');
    while (count > 0) Put(digits[--count]);
  }
};

// asctime's "Www Mmm dd hh:mm:ss yyyy\n" of the local time, from the offset
// taken when the handler was installed (localtime is not signal-safe).
void PutAscTime(Line& line, long utc_offset_seconds) {
  static const char* const kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long local = static_cast<long long>(now.tv_sec) + utc_offset_seconds;
  long long days = local / 86400;
  long long seconds = local % 86400;
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  const long long weekday = ((days % 7) + 7) % 7;
  // Civil date from a day count (Howard Hinnant's algorithm).
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  line.Put(kDays[weekday]);
  line.Put(' ');
  line.Put(kMonths[month - 1]);
  line.Put(' ');
  line.Decimal(static_cast<unsigned long>(day), 2, ' ');
  line.Put(' ');
  line.Decimal(static_cast<unsigned long>(seconds / 3600), 2, '0');
  line.Put(':');
  line.Decimal(static_cast<unsigned long>(seconds / 60 % 60), 2, '0');
  line.Put(':');
  line.Decimal(static_cast<unsigned long>(seconds % 60), 2, '0');
  line.Put(' ');
  line.Decimal(static_cast<unsigned long>(year), 0, '0');
  line.Put('\n');
}

std::uint32_t FaultCode(int signal_number) {
  switch (signal_number) {
    case SIGFPE: return 0xC0000094u;
    case SIGILL: return 0xC000001Du;
    default: return 0xC0000005u;
  }
}

std::uint64_t FaultAddress(const siginfo_t* info, void* context) {
#if defined(__x86_64__)
  if (context != nullptr) {
    return static_cast<std::uint64_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  }
#else
  (void)context;
#endif
  return reinterpret_cast<std::uintptr_t>(info->si_addr);
}

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t wrote = write(fd, bytes, length);
    if (wrote <= 0) return;
    bytes += wrote;
    length -= static_cast<size_t>(wrote);
  }
}

void WriteText(int fd, const std::string& text) { WriteAll(fd, text.data(), text.size()); }

void OnFault(int signal_number, siginfo_t* info, void* context) {
  const PreparedReport& report = *prepared;
  const int fd = open(report.host_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    Line date;
    PutAscTime(date, report.utc_offset_seconds);
    Line code;
    code.Hex(FaultCode(signal_number), 8);
    Line address;
    address.Hex(FaultAddress(info, context), 8);
    WriteText(fd, report.texts.before_date);
    WriteAll(fd, date.bytes, date.length);
    WriteText(fd, report.texts.before_code);
    WriteAll(fd, code.bytes, code.length);
    WriteText(fd, report.texts.before_flags);
    WriteAll(fd, "0", 1);
    WriteText(fd, report.texts.before_address);
    WriteAll(fd, address.bytes, address.length);
    WriteText(fd, report.texts.after_address);
    close(fd);
  }
  static const char kNotice[] = "A processor fault ended the program; the report is in exception.txt.\n";
  WriteAll(STDERR_FILENO, kNotice, sizeof(kNotice) - 1);
  _exit(report.exit_code);
}

}  // namespace

namespace platform {

void UseFaultStack() {
  if (kSanitized || prepared == nullptr) return;
  // Each thread's stack lives as long as the process.
  constexpr size_t kStackSize = 64 * 1024;
  stack_t stack{};
  stack.ss_sp = std::malloc(kStackSize);
  if (stack.ss_sp == nullptr) return;
  stack.ss_size = kStackSize;
  sigaltstack(&stack, nullptr);
}

void InstallFaultReport(const std::string& report_path, const FaultReportTexts& texts, int exit_code) {
  if (kSanitized) return;
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  delete prepared;
  prepared = new PreparedReport{ToHostPath(report_path), texts, local.tm_gmtoff, exit_code};
  UseFaultStack();
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal_number, &action, nullptr);
}

}  // namespace platform
