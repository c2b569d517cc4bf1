#include "net/ftp_upload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/kernel_objects.h"
#include "platform/processes.h"

namespace {

// Debian's pyftpdlib on 127.0.0.1 at an ephemeral port, without TLS, writing
// every command name it receives to commands.log. Killed by its handle at
// the end.
class FtpServer {
 public:
  explicit FtpServer(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_ / "root");
    std::ofstream(folder_ / "serve.py")
        << "import logging, sys\n"
           "logging.basicConfig(level=logging.ERROR)\n"
           "from pyftpdlib.authorizers import DummyAuthorizer\n"
           "from pyftpdlib.handlers import FTPHandler\n"
           "from pyftpdlib.servers import FTPServer\n"
           "folder = sys.argv[1]\n"
           "class Handler(FTPHandler):\n"
           "    def pre_process_command(self, line, cmd, arg):\n"
           "        with open(folder + '/commands.log', 'a') as log: log.write(cmd + '\\n')\n"
           "        return super().pre_process_command(line, cmd, arg)\n"
           "authorizer = DummyAuthorizer()\n"
           "authorizer.add_user('player', 'secret', folder + '/root', perm='elw')\n"
           "Handler.authorizer = authorizer\n"
           "server = FTPServer(('127.0.0.1', 0), Handler)\n"
           "with open(folder + '/port.part', 'w') as f: f.write(str(server.address[1]))\n"
           "import os; os.rename(folder + '/port.part', folder + '/port')\n"
           "server.serve_forever(timeout=0.1)\n";
    // Arguments reach the program as they are: host paths.
    std::string command_line = "python3 \"" + (folder_ / "serve.py").string() + "\" \"" + folder_.string() + "\"";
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
  ~FtpServer() {
    if (process_ != nullptr) {
      TerminateProcess(process_, 0);
      WaitForSingleObject(process_, 5000);
      CloseHandle(process_);
    }
  }

  uint16_t Port() const { return static_cast<uint16_t>(port_); }
  std::string Commands() const {
    std::stringstream text;
    text << std::ifstream(folder_ / "commands.log").rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path folder_;
  HANDLE process_ = nullptr;
  int port_ = 0;
};

class FtpUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  FtpServer server(folder_ / "plain");
  ASSERT_NE(server.Port(), 0) << "the FTP server did not start";
  const DWORD start = GetTickCount();
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", server.Port(), "player", "secret", WindowsPath(folder_ / "report.bin"),
                                   1000));
  EXPECT_LT(GetTickCount() - start, 5000u);
  const std::string commands = server.Commands();
  EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
  EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
  EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "plain" / "root" / "report.bin"));
}

TEST_F(FtpUploadTest, AClosedPortFailsWithinTheLimit) {
  const DWORD start = GetTickCount();
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", 1, "player", "secret", WindowsPath(folder_ / "report.bin"), 500));
  EXPECT_LT(GetTickCount() - start, 2500u);
  EXPECT_TRUE(net::FtpUploadFileTo("127.0.0.1", 1, "player", "secret", WindowsPath(folder_ / "missing.bin"), 500));
}

}  // namespace
