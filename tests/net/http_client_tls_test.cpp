#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/wininternet/http_client.h"
#include "platform/clock.h"
#include "platform/kernel_objects.h"
#include "platform/processes.h"
#include "platform/wininet.h"

namespace {

using net::CHttp;
using net::HttpError;

// `openssl s_server -www` on 127.0.0.1 at an ephemeral port, with a
// certificate for the address 127.0.0.1 signed by an authority the fixture
// makes. The server is killed by its handle when the suite ends.
class HttpClientTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("http_tls_" + std::to_string(GetCurrentProcessId())));
    std::filesystem::create_directories(*folder_);
    std::ofstream(*folder_ / "serve.sh")
        << "cd " << folder_->string() << " || exit 1\n"
        << "exec > make.log 2>&1\n"
        << "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=KorvaneTestCA\n"
        << "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1\n"
        << "printf 'subjectAltName=IP:127.0.0.1\\n' > server.ext\n"
        << "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2"
        << " -extfile server.ext\n"
        << "exec openssl s_server -accept 127.0.0.1:0 -cert server.pem -key server.key -www > accept.txt 2>&1\n";
    // Arguments reach the program as they are: a host path.
    std::string command_line = "sh \"" + (*folder_ / "serve.sh").string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION information{};
    if (CreateProcessA("Z:\\bin\\sh", command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &information))
      server_ = information.hProcess;
    // The port, once the server has printed it (at most 20 s: key making is slow under sanitizers).
    for (int i = 0; i < 2000 && server_ != nullptr && port_ == 0 && WaitForSingleObject(server_, 0) == WAIT_TIMEOUT;
         ++i) {
      std::ifstream accept(*folder_ / "accept.txt");
      std::string line;
      while (std::getline(accept, line)) {
        if (line.rfind("ACCEPT 127.0.0.1:", 0) == 0) port_ = std::atoi(line.c_str() + 17);
      }
      if (port_ == 0) Sleep(10);
    }
  }

  static void TearDownTestSuite() {
    if (server_ != nullptr) {
      TerminateProcess(server_, 0);
      WaitForSingleObject(server_, 5000);
      CloseHandle(server_);
      server_ = nullptr;
    }
    port_ = 0;  // a repeated run starts a new server on another port
    std::filesystem::remove_all(*folder_);
    delete folder_;
    platform::SetInternetCaFile("");
  }

  void SetUp() override {
    ASSERT_NE(port_, 0) << "the TLS server did not start";
    CHttp::UseTransport(nullptr, nullptr);
  }
  void TearDown() override {
    CHttp::ShutdownAll();
    platform::SetInternetCaFile("");
  }

  static std::string CaFile() { return (*folder_ / "ca.pem").string(); }

  static bool SecureGet(const char* server, std::string& reply) {
    return CHttp::Instance(server)->Request(false, reply, "/", static_cast<uint16_t>(port_), nullptr, "GET", nullptr,
                                            true, nullptr);
  }

  static inline std::filesystem::path* folder_ = nullptr;
  static inline HANDLE server_ = nullptr;
  static inline int port_ = 0;
};

TEST_F(HttpClientTlsTest, SucceedsWithTheServersAuthority) {
  platform::SetInternetCaFile(CaFile());
  std::string reply;
  EXPECT_FALSE(SecureGet("127.0.0.1", reply)) << CHttp::LastError().text;
  EXPECT_NE(reply.find("s_server"), std::string::npos) << reply.substr(0, 200);
}

// A refused certificate ends the request at once instead of being retried
// until the budget runs out: tried again, it would end as a time-out.
TEST_F(HttpClientTlsTest, RefusesAnUnknownAuthorityOrAnotherNameAtOnce) {
  const struct {
    const char* name;
    bool with_authority;
    const char* server;
  } cases[] = {
      {"the system's authorities only", false, "127.0.0.1"},
      {"a name outside the certificate", true, "localhost"},
  };
  for (const auto& test : cases) {
    CHttp::UseTransport(nullptr, nullptr);
    platform::SetInternetCaFile(test.with_authority ? CaFile() : "");
    std::string reply = "old";
    EXPECT_TRUE(SecureGet(test.server, reply)) << test.name;
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kRefused) << test.name << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "");
    CHttp::ShutdownAll();
  }
}

}  // namespace
