#include "net/ftp_upload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/retry_pause.h"
#include "platform/clock.h"
#include "platform/kernel_mutex.h"
#include "platform/kernel_objects.h"
#include "platform/processes.h"
#include "platform/wininet.h"

namespace {

// A Python script run as a server on 127.0.0.1 at an ephemeral port, which
// it writes to the file "port" in its folder once it listens. Killed by its
// handle at the end.
class ScriptServer {
 public:
  ScriptServer(const std::filesystem::path& folder, const std::string& script, const std::string& argument)
      : folder_(folder) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "serve.py") << script;
    // Arguments reach the program as they are: host paths.
    std::string command_line =
        "python3 \"" + (folder_ / "serve.py").string() + "\" \"" + folder_.string() + "\" " + argument;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION information{};
    if (CreateProcessA("Z:\\usr\\bin\\python3", command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &information))
      process_ = information.hProcess;
    for (int i = 0; i < 2000 && process_ != nullptr && port_ == 0 && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
         ++i) {
      std::ifstream(folder_ / "port") >> port_;
      if (port_ == 0) Sleep(10);
    }
  }
  ~ScriptServer() {
    if (process_ != nullptr) {
      TerminateProcess(process_, 0);
      WaitForSingleObject(process_, 5000);
      CloseHandle(process_);
    }
  }
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  uint16_t Port() const { return static_cast<uint16_t>(port_); }
  // A text file the script wrote in its folder.
  std::string Read(const std::string& name) const {
    std::stringstream text;
    text << std::ifstream(folder_ / name).rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path folder_;
  HANDLE process_ = nullptr;
  int port_ = 0;
};

constexpr char kReportPort[] =
    "import os\n"
    "def report_port(folder, port):\n"
    "    with open(folder + '/port.part', 'w') as f: f.write(str(port))\n"
    "    os.rename(folder + '/port.part', folder + '/port')\n";

// Debian's pyftpdlib, writing every command name it receives to
// commands.log. Plain, or requiring TLS on both connections with a
// certificate for 127.0.0.1 that it makes as cert.pem; the TLS server may
// stop itself (SIGSTOP) once the first bytes of an upload are in, so that
// it answers nothing more, on any connection, while its sockets stay open.
// It knows the user "player" with the password "secret", refuses a wrong
// password with 530 after 3 s, as a PAM login does, refuses the user name
// "stranger" at once with 530, and answers the password of the user "busy"
// with 421, "not now".
//
// The TLS server mends one fault of pyftpdlib 1.5.7: its data connection
// closes itself when the client speaks before the transfer command, and a
// TLS client opens the data connection's handshake at once.
class FtpServer : public ScriptServer {
 public:
  enum Security { kPlain, kTls, kTlsStopsMidUpload };

  FtpServer(const std::filesystem::path& folder, Security security)
      : ScriptServer(folder, std::string(kReportPort) + kFtpScript,
                     security == kPlain ? "plain" : security == kTls ? "tls" : "tls-stop"),
        folder_(folder) {}

  std::string Commands() const { return Read("commands.log"); }
  int Count(const std::string& command) const {
    std::istringstream lines(Commands());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line == command;
    return count;
  }
  std::filesystem::path Certificate() const { return folder_ / "cert.pem"; }

 private:
  static constexpr char kFtpScript[] =
      "import logging, signal, subprocess, sys\n"
      "logging.basicConfig(level=logging.ERROR)\n"
      "from pyftpdlib.authorizers import DummyAuthorizer\n"
      "from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, TLS_DTPHandler\n"
      "from pyftpdlib.servers import FTPServer\n"
      "folder = sys.argv[1]\n"
      "tls = sys.argv[2] != 'plain'\n"
      "stop = sys.argv[2] == 'tls-stop'\n"
      "class Handler(TLS_FTPHandler if tls else FTPHandler):\n"
      "    def pre_process_command(self, line, cmd, arg):\n"
      "        with open(folder + '/commands.log', 'a') as log: log.write(cmd + '\\n')\n"
      "        return super().pre_process_command(line, cmd, arg)\n"
      "    def ftp_USER(self, line):\n"
      "        if line == 'stranger': return self.respond('530 Not welcome here.')\n"
      "        return super().ftp_USER(line)\n"
      "    def ftp_PASS(self, line):\n"
      "        if self.username == 'busy': return self.respond('421 Too busy, come back later.')\n"
      "        return super().ftp_PASS(line)\n"
      "if tls:\n"
      "    subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2',\n"
      "                    '-keyout', folder + '/key.pem', '-out', folder + '/cert.pem', '-subj', '/CN=127.0.0.1',\n"
      "                    '-addext', 'subjectAltName=IP:127.0.0.1'], check=True, capture_output=True)\n"
      "    class DataHandler(TLS_DTPHandler):\n"
      "        def readable(self):\n"
      "            return self._ssl_accepting or super().readable()\n"
      "        def handle_read_event(self):\n"
      "            super().handle_read_event()\n"
      "            if stop and self.tot_bytes_received > 0:\n"
      "                os.kill(os.getpid(), signal.SIGSTOP)\n"
      "    Handler.dtp_handler = DataHandler\n"
      "    Handler.certfile = folder + '/cert.pem'\n"
      "    Handler.keyfile = folder + '/key.pem'\n"
      "    Handler.tls_control_required = True\n"
      "    Handler.tls_data_required = True\n"
      "os.makedirs(folder + '/root', exist_ok=True)\n"
      "authorizer = DummyAuthorizer()\n"
      "authorizer.add_user('player', 'secret', folder + '/root', perm='elw')\n"
      "Handler.authorizer = authorizer\n"
      "server = FTPServer(('127.0.0.1', 0), Handler)\n"
      "report_port(folder, server.address[1])\n"
      "server.serve_forever(timeout=0.1)\n";

  std::filesystem::path folder_;
};

// Accepts every connection and closes it at once, writing a line per
// connection to connections.log: each try of an upload shows as one line.
class SlammingServer : public ScriptServer {
 public:
  explicit SlammingServer(const std::filesystem::path& folder)
      : ScriptServer(folder, std::string(kReportPort) + kSlamScript, "") {}

  int Connections() const {
    const std::string log = Read("connections.log");
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }

 private:
  static constexpr char kSlamScript[] =
      "import socket, sys\n"
      "folder = sys.argv[1]\n"
      "listener = socket.socket()\n"
      "listener.bind(('127.0.0.1', 0))\n"
      "listener.listen(64)\n"
      "report_port(folder, listener.getsockname()[1])\n"
      "while True:\n"
      "    connection, _ = listener.accept()\n"
      "    with open(folder + '/connections.log', 'a') as log: log.write('+\\n')\n"
      "    connection.close()\n";
};

class FtpUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net::SeedRetryPauses(1);
    folder_ = std::filesystem::temp_directory_path() / ("ftp_upload_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    for (int i = 0; i < 70000; ++i) contents_ += static_cast<char>(i * 7 % 256);
    std::ofstream(folder_ / "report.bin", std::ios::binary) << contents_;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string WindowsPath(const std::filesystem::path& path) const {
    std::string text = "Z:" + path.string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }

  std::filesystem::path folder_;
  std::string contents_;
};

TEST_F(FtpUploadTest, AServerWithoutTlsNeverSeesTheUserOrPassword) {
  FtpServer server(folder_ / "plain", FtpServer::kPlain);
  ASSERT_NE(server.Port(), 0) << "the FTP server did not start";
  // A hang is the fault here.
  const DWORD start = GetTickCount();
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret", WindowsPath(folder_ / "report.bin"),
                                   1000));
  EXPECT_LT(GetTickCount() - start, 30000u);
  const std::string commands = server.Commands();
  EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
  EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
  EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "plain" / "root" / "report.bin"));
}

TEST_F(FtpUploadTest, ATlsServerReceivesTheFileByteForByte) {
  FtpServer server(folder_ / "tls", FtpServer::kTls);
  ASSERT_NE(server.Port(), 0) << "the FTP server did not start";
  platform::SetInternetCaFile(server.Certificate().string());
  const bool failed =
      net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret", WindowsPath(folder_ / "report.bin"), 5000);
  platform::SetInternetCaFile("");
  EXPECT_FALSE(failed) << server.Commands();
  std::stringstream received;
  received << std::ifstream(folder_ / "tls" / "root" / "report.bin", std::ios::binary).rdbuf();
  EXPECT_EQ(received.str(), contents_);
  const std::string commands = server.Commands();
  EXPECT_LT(commands.find("AUTH"), commands.find("USER")) << commands;
  EXPECT_NE(commands.find("PROT"), std::string::npos) << commands;
}

// The server stops answering halfway: while the client still sends a file
// larger than the sockets' buffers, or after it has sent a small one and
// waits for the server's reply. Later tries find a server that takes the
// connection but never greets. Every wait ends with the budget, long before
// a stalled transfer's own 60 s limit.
TEST_F(FtpUploadTest, AServerThatStopsAnsweringHoldsTheUploadNoLongerThanItsBudget) {
  std::string large(32 << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13 % 251);
  std::ofstream(folder_ / "large.bin", std::ios::binary) << large;
  struct Case {
    const char* file;
    DWORD budget_ms;
  };
  const Case cases[] = {{"large.bin", 10000}, {"report.bin", 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FtpServer server(folder_ / ("stop-" + std::string(c.file)), FtpServer::kTlsStopsMidUpload);
    ASSERT_NE(server.Port(), 0) << "the FTP server did not start";
    platform::SetInternetCaFile(server.Certificate().string());
    const DWORD start = GetTickCount();
    EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret", WindowsPath(folder_ / c.file),
                                     c.budget_ms));
    const DWORD took = GetTickCount() - start;
    platform::SetInternetCaFile("");
    EXPECT_LT(took, c.budget_ms + 20000);
    EXPECT_NE(server.Commands().find("STOR"), std::string::npos) << server.Commands();
  }
}

// Tries follow each other after 250, 500, 1,000 ms and so on: a server
// that hangs up at once sees at most four of them in 3 s.
TEST_F(FtpUploadTest, AServerThatHangsUpIsTriedAtTheBackOffsPace) {
  SlammingServer server(folder_ / "slam");
  ASSERT_NE(server.Port(), 0) << "the server did not start";
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret",
                                   WindowsPath(folder_ / "report.bin"), 3000));
  // The script logs a connection after accepting it: give the last one time.
  Sleep(200);
  EXPECT_GE(server.Connections(), 2);
  EXPECT_LE(server.Connections(), 4);
}

// A login refused with a 5xx, to the password or to the user name, is the
// server's last word: one try, reported as a refused login. A 4xx is "not
// now", and the upload tries again.
TEST_F(FtpUploadTest, ARefusedLoginEndsTheUploadAtOnce) {
  const struct {
    const char* user;
    const char* password;
    bool refused;
    DWORD budget_ms;  // a refused login ends long before its budget
  } cases[] = {{"player", "wrong", true, 10000}, {"stranger", "secret", true, 10000}, {"busy", "secret", false, 3000}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.user);
    FtpServer server(folder_ / test.user, FtpServer::kTls);
    ASSERT_NE(server.Port(), 0) << "the FTP server did not start";
    platform::SetInternetCaFile(server.Certificate().string());
    EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), test.user, test.password,
                                     WindowsPath(folder_ / "report.bin"), test.budget_ms));
    const DWORD error = GetLastError();
    const std::string text = platform::InternetLastErrorText();
    platform::SetInternetCaFile("");
    if (test.refused) {
      EXPECT_EQ(error, ERROR_INTERNET_LOGIN_FAILURE) << text;
      EXPECT_NE(text.find("530"), std::string::npos) << text;
      EXPECT_EQ(server.Count("USER"), 1) << server.Commands();
    } else {
      EXPECT_NE(error, ERROR_INTERNET_LOGIN_FAILURE) << text;
      EXPECT_GE(server.Count("USER"), 2) << server.Commands();
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / test.user / "root" / "report.bin"));
  }
}

// A local file that cannot be read will read no better at a later try: the
// upload ends at once, before any connection, where the back-off's tries
// would take over 40 s of the minute given. A named pipe without a writer,
// which a plain open would wait on for ever, is refused at once.
TEST_F(FtpUploadTest, ALocalFileThatCannotBeReadEndsTheUploadBeforeAnyConnection) {
  SlammingServer server(folder_ / "slam");
  ASSERT_NE(server.Port(), 0) << "the server did not start";
  std::filesystem::create_directories(folder_ / "folder.bin");
  std::string command_line = "mkfifo \"" + (folder_ / "pipe.bin").string() + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION mkfifo{};
  ASSERT_TRUE(CreateProcessA("Z:\\usr\\bin\\mkfifo", command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &mkfifo));
  WaitForSingleObject(mkfifo.hProcess, 30000);
  CloseHandle(mkfifo.hProcess);
  ASSERT_EQ(std::filesystem::status(folder_ / "pipe.bin").type(), std::filesystem::file_type::fifo);
  const struct {
    const char* file;
    DWORD error;
  } cases[] = {
      {"missing.bin", ERROR_FILE_NOT_FOUND}, {"folder.bin", ERROR_ACCESS_DENIED}, {"pipe.bin", ERROR_ACCESS_DENIED}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.file);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret", WindowsPath(folder_ / test.file),
                                     60000));
    EXPECT_EQ(GetLastError(), test.error) << platform::InternetLastErrorText();
    EXPECT_LT(GetTickCount() - start, 20000u);
  }
  // The script logs a connection after accepting it: give one time to show.
  Sleep(200);
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(FtpUploadTest, AClosedPortFailsWithinTheLimit) {
  // A hang is the fault here.
  const DWORD start = GetTickCount();
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", 1, "player", "secret", WindowsPath(folder_ / "report.bin"), 500));
  EXPECT_LT(GetTickCount() - start, 30000u);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", 1, "player", "secret", WindowsPath(folder_ / "missing.bin"), 500));
}

}  // namespace
