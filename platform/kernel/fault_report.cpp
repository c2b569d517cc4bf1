#include "platform/fault_report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/files/file_system.h"

namespace {

// The sanitizers keep their own fault handlers and stacks.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The room the variable fields take at most: the date with its line break,
// the code, the flags and the address.
constexpr size_t kFieldsRoom = 64;

// Everything the handler needs, prepared before any fault; the report is
// built in `room`, which holds the texts and the fields.
struct PreparedReport {
  std::string host_path;
  platform::FaultReportTexts texts;
  long utc_offset_seconds = 0;
  int exit_code = 1;
  size_t room_size = 0;
  std::unique_ptr<char[]> room;
};

PreparedReport* prepared = nullptr;

// Set once a thread has begun the report.
std::atomic_flag reporting;

// Text built in room prepared beforehand, without allocation; what does not
// fit is dropped.
class Text {
 public:
  Text(char* room, size_t size) : room_(room), size_(size) {}
  const char* data() const { return room_; }
  size_t length() const { return length_; }
  void Put(char c) {
    if (length_ < size_) room_[length_++] = c;
  }
  void Put(const char* text) {
    while (*text != '\0') Put(*text++);
  }
  void Put(const std::string& text) {
    for (char c : text) Put(c);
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

 private:
  char* room_;
  size_t size_;
  size_t length_ = 0;
};

// asctime's "Www Mmm dd hh:mm:ss yyyy\n" of the local time, from the offset
// taken when the handler was installed (localtime is not signal-safe).
void PutAscTime(Text& text, long utc_offset_seconds) {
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
  text.Put(kDays[weekday]);
  text.Put(' ');
  text.Put(kMonths[month - 1]);
  text.Put(' ');
  text.Decimal(static_cast<unsigned long>(day), 2, ' ');
  text.Put(' ');
  text.Decimal(static_cast<unsigned long>(seconds / 3600), 2, '0');
  text.Put(':');
  text.Decimal(static_cast<unsigned long>(seconds / 60 % 60), 2, '0');
  text.Put(':');
  text.Decimal(static_cast<unsigned long>(seconds % 60), 2, '0');
  text.Put(' ');
  text.Decimal(static_cast<unsigned long>(year), 0, '0');
  text.Put('\n');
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

// Appends the bytes to the file in one write, or leaves it as it was: a
// short write is cut back off, and a file made here is removed again. The
// file is opened without following a symbolic link. True when all was
// written.
bool AppendWhole(const char* path, const char* bytes, size_t length) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  bool made = true;
  int fd = open(path, kFlags | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = open(path, kFlags);
  }
  if (fd < 0) return false;
  struct stat before {};
  const bool sized = fstat(fd, &before) == 0;
  const bool whole = write(fd, bytes, length) == static_cast<ssize_t>(length);
  if (!whole && sized) ftruncate(fd, before.st_size);
  close(fd);
  if (!whole && made) unlink(path);
  return whole;
}

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t wrote = write(fd, bytes, length);
    if (wrote <= 0) return;
    bytes += wrote;
    length -= static_cast<size_t>(wrote);
  }
}

void OnFault(int signal_number, siginfo_t* info, void* context) {
  // One thread reports and ends the process. A thread that faults meanwhile
  // (several may, when one fault spoils what they share) waits for that end
  // with every signal blocked.
  if (reporting.test_and_set()) {
    sigset_t all;
    sigfillset(&all);
    for (;;) sigsuspend(&all);
  }
  const PreparedReport& report = *prepared;
  Text text(report.room.get(), report.room_size);
  text.Put(report.texts.before_date);
  PutAscTime(text, report.utc_offset_seconds);
  text.Put(report.texts.before_code);
  text.Hex(FaultCode(signal_number), 8);
  text.Put(report.texts.before_flags);
  text.Put('0');
  text.Put(report.texts.before_address);
  text.Hex(FaultAddress(info, context), 8);
  text.Put(report.texts.after_address);
  static const char kReported[] = "A processor fault ended the program; the report is in exception.txt.\n";
  static const char kUnreported[] = "A processor fault ended the program; its report could not be written.\n";
  if (AppendWhole(report.host_path.c_str(), text.data(), text.length())) {
    WriteAll(STDERR_FILENO, kReported, sizeof(kReported) - 1);
  } else {
    WriteAll(STDERR_FILENO, kUnreported, sizeof(kUnreported) - 1);
  }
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
  const size_t room_size = texts.before_date.size() + texts.before_code.size() + texts.before_flags.size() +
                           texts.before_address.size() + texts.after_address.size() + kFieldsRoom;
  delete prepared;
  prepared = new PreparedReport{
      ToHostPath(report_path), texts, local.tm_gmtoff, exit_code, room_size, std::make_unique<char[]>(room_size)};
  UseFaultStack();
  // No SA_RESETHAND: a thread that faults while another reports must come
  // to the handler and wait there. The fault signals are blocked while it
  // runs, so a fault in the handler itself ends the process with the
  // default action. So is SIGXFSZ: under a limit on a file's size, a write
  // past it then fails, the report is taken back and the process ends with
  // the report's status, where the signal's default action would end it
  // between the open and the write, leaving an empty file.
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kFaultSignals) sigaddset(&action.sa_mask, signal_number);
  sigaddset(&action.sa_mask, SIGXFSZ);
  for (int signal_number : kFaultSignals) sigaction(signal_number, &action, nullptr);
}

}  // namespace platform
