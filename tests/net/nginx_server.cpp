/*
 * Implements NginxServer, where each instance owns a fresh temporary folder. MakeCertificates
 * fills that folder by running a shell script of openssl commands, and Start writes nginx.conf
 * there and launches the system nginx through CreateProcessA, with host paths given a Z: prefix.
 * Start takes the pid file as the sign that nginx listens. Requests parses access.log in the probe
 * format that Start configures, so it sees requests only after Start has run. The destructor kills
 * the process by its handle and removes the folder.
 */
#include "tests/net/nginx_server.h"

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/processes.h"
#include "platform/winsock2.h"

namespace net_test {
namespace {

constexpr char kNginx[] = "/usr/sbin/nginx";

// The openssl commands of MakeCertificates, run by sh in the folder. The
// keys are P-256: quick to make even on a loaded machine.
constexpr char kCertificateScript[] = R"(set -e
exec > certificates.log 2>&1
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1"; }
key ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 2 -subj "/CN=Korvane Test Authority"
mkdir authorities
cp ca.pem "authorities/$(openssl x509 -hash -noout -in ca.pem).0"
printf '[ca]\ndefault_ca=test\n[test]\ndatabase=index.txt\nnew_certs_dir=.\nserial=serial\ndefault_md=sha256\npolicy=any\nunique_subject=no\n[any]\ncommonName=supplied\n' > ca.cnf
: > index.txt
echo 01 > serial
sign() {
  key "$1.key"
  openssl req -new -key "$1.key" -out "$1.csr" -subj "/CN=$1"
  printf 'subjectAltName=%s\n' "$2" > "$1.ext"
  openssl ca -batch -notext -config ca.cnf -cert ca.pem -keyfile ca.key -in "$1.csr" -out "$1.pem" \
    -extfile "$1.ext" -startdate "$3" -enddate "$4"
}
names='IP:127.0.0.1,IP:::1,DNS:localhost'
sign good "$names" 20200101000000Z 20991231000000Z
sign wronghost DNS:other.invalid 20200101000000Z 20991231000000Z
sign expired "$names" 20200101000000Z 20200201000000Z
key self.key
openssl req -x509 -new -key self.key -out self.pem -days 2 -subj /CN=127.0.0.1 -addext "subjectAltName=$names"
)";

// A missing file leaves the stream failed, so the result is an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts a program of the system (a host path) with a command line whose
// arguments are host paths; null when it cannot start.
HANDLE StartProgram(const std::string& program, std::string command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION information{};
  // The Z: prefix gives the Windows view of the host path; the command line is taken by value
  // because CreateProcessA needs a writable buffer.
  if (!CreateProcessA(("Z:" + program).c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &information))
    return nullptr;
  return information.hProcess;
}

}  // namespace

NginxServer::NginxServer() {
  // The static counter separates instances within one process and the process id separates
  // concurrent runs, for example kv_nginx_42_1 and then kv_nginx_42_2.
  static int serial = 0;
  folder_ = std::filesystem::temp_directory_path() /
            ("kv_nginx_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial));
  // Clears whatever an earlier run with the same name left behind.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

NginxServer::~NginxServer() {
  if (process_ != nullptr) {
    // nginx runs as one foreground process with no master, so terminating this handle stops it;
    // the wait of up to 10 s lets it release its ports and files before the folder is removed.
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool NginxServer::Installed() { return std::filesystem::exists(kNginx); }

bool NginxServer::HasIpv6Loopback() {
  std::ifstream interfaces("/proc/net/if_inet6");
  std::string line;
  while (std::getline(interfaces, line)) {
    // Each line of /proc/net/if_inet6 starts with the address as 32 hex digits, and ::1 is all
    // zeros ending in 1.
    if (line.rfind("00000000000000000000000000000001", 0) == 0) return true;
  }
  return false;
}

int NginxServer::FreePort() {
  // Binding to port 0 lets the system pick an unused port, which getsockname then reports; the
  // socket is closed before returning, so the port is free but not reserved.
  const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = inet_addr("127.0.0.1");
  bind(probe, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  int length = sizeof local;
  getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
  closesocket(probe);
  return ntohs(local.sin_port);
}

bool NginxServer::MakeCertificates(std::string& log) {
  // The cd line is placed first so the script's relative file names land in the instance folder;
  // exit 1 stops the script if that folder is gone.
  std::ofstream(folder_ / "certificates.sh") << "cd '" << folder_.string() << "' || exit 1\n" << kCertificateScript;
  const HANDLE shell = StartProgram("/bin/sh", "sh \"" + (folder_ / "certificates.sh").string() + "\"");
  if (shell == nullptr) {
    log = "sh did not start";
    return false;
  }
  // The limit is 60 s; on a time-out the shell is terminated and the result is false whatever exit
  // code was read.
  const bool ended = WaitForSingleObject(shell, 60000) == WAIT_OBJECT_0;
  DWORD code = 1;
  GetExitCodeProcess(shell, &code);
  if (!ended) TerminateProcess(shell, 0);
  CloseHandle(shell);
  // The script sends all its output to certificates.log, so the caller gets openssl's messages.
  log = ReadText(folder_ / "certificates.log");
  return ended && code == 0;
}

bool NginxServer::Start(const std::string& servers, std::string& log) {
  const std::string folder = folder_.string();
  // With daemon off and master_process off, nginx stays the one process whose handle the
  // destructor terminates; every log, pid and temporary path lies inside the instance folder.
  std::ofstream(folder_ / "nginx.conf")
      << "daemon off;\n"
      << "master_process off;\n"
      << "pid " << folder << "/nginx.pid;\n"
      << "error_log " << folder << "/error.log info;\n"
      << "events { worker_connections 64; }\n"
      << "http {\n"
      << "  log_format probe '$connection $connection_requests $request_method $uri $status $msec';\n"
      << "  access_log " << folder << "/access.log probe;\n"
      << "  client_body_temp_path " << folder << "/body;\n"
      << "  proxy_temp_path " << folder << "/proxy;\n"
      << "  fastcgi_temp_path " << folder << "/fastcgi;\n"
      << "  uwsgi_temp_path " << folder << "/uwsgi;\n"
      << "  scgi_temp_path " << folder << "/scgi;\n"
      << servers << "}\n";
  // -p sets the prefix and -e the early error log, so errors raised before the configuration is
  // read also land in error.log.
  process_ = StartProgram(kNginx, "nginx -p \"" + folder + "/\" -c \"" + folder + "/nginx.conf\" -e \"" + folder +
                                      "/error.log\"");
  if (process_ == nullptr) {
    log = "nginx did not start";
    return false;
  }
  // nginx writes its pid file once it listens on every port.
  for (int i = 0; i < 3000 && !std::filesystem::exists(folder_ / "nginx.pid"); ++i) {
    // Stops early if nginx has exited; 3000 rounds of at most 10 ms bound the wait to about 30 s.
    if (WaitForSingleObject(process_, 10) == WAIT_OBJECT_0) break;
  }
  if (std::filesystem::exists(folder_ / "nginx.pid")) return true;
  log = ReadText(folder_ / "error.log");
  return false;
}

std::vector<NginxRequest> NginxServer::Requests(size_t at_least) const {
  std::vector<NginxRequest> requests;
  // 2000 rounds of 10 ms make the 20 s limit; each round re-reads the whole log from the start,
  // because a line appears only after nginx has answered the request.
  for (int i = 0; i < 2000; ++i) {
    requests.clear();
    std::ifstream log(folder_ / "access.log");
    NginxRequest request;
    // Fields are read in the order of the probe log_format, and the first line that fails to parse
    // ends this round's reading.
    while (log >> request.connection >> request.request_on_connection >> request.method >> request.uri >>
           request.status >> request.logged_at) {
      requests.push_back(request);
    }
    if (requests.size() >= at_least) break;
    Sleep(10);
  }
  return requests;
}

}  // namespace net_test
