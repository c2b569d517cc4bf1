// WinINet's HTTP and FTP calls over libcurl. Failures set GetLastError to an
// ERROR_INTERNET_ code. libcurl is opened at the first InternetOpenA; when it
// cannot be, InternetOpenA fails with ERROR_INTERNET_INTERNAL_ERROR.
//
// InternetOpenA with INTERNET_OPEN_TYPE_PRECONFIG uses the proxy variables
// (http_proxy, https_proxy, no_proxy); DIRECT uses none. InternetConnectA
// does no I/O. HttpSendRequestA returns once the response headers are in;
// InternetReadFile hands out what has arrived, 0 bytes at the end.
//
// The connect timeout limits connecting, TLS handshake included; the send
// and receive timeouts limit how long a transfer may go without a byte
// moving. Neither is taken below 10 s, so that a slow but working server is
// never cut off; SetInternetRequestTimeLimit bounds a whole request.
//
// The requests of one connection handle reuse its server's connection
// between them, but a request other than GET or HEAD opens a new one, and
// is sent to a server once: when a connection dies after it was sent and
// before an answer, it fails with ERROR_INTERNET_CONNECTION_ABORTED, where a
// GET or HEAD would be sent again on a new connection. Redirects (301, 302,
// 303, 307, 308) are followed up to 5 hops, to http or https from http and
// to https only from https; a 303 turns a POST into a GET, the others keep
// it. Any other 3xx is the answer.
//
// ERROR_INTERNET_CANNOT_CONNECT and ERROR_INTERNET_NAME_NOT_RESOLVED mean
// that the request never left: a redirect's hop that cannot be reached
// after an earlier hop was sent fails as a broken connection. An answer
// that cannot be read as HTTP (a header line over 100 KiB, headers over
// 300 KiB in all, a bad chunk size, an unknown version) fails with
// ERROR_HTTP_INVALID_SERVER_RESPONSE; memory that curl cannot have, with
// ERROR_NOT_ENOUGH_MEMORY.
//
// TLS always verifies the peer and its host name against the system's
// authorities plus those of SSL_CERT_FILE, CURL_CA_BUNDLE, SSL_CERT_DIR and
// SetInternetCaFile; the IGNORE_CERT flags are accepted and ignored.
#pragma once

#include <string>

#include "platform/windef.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;

inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;
inline constexpr DWORD INTERNET_SERVICE_FTP = 1;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;
inline constexpr DWORD INTERNET_FLAG_PASSIVE = 0x08000000;
inline constexpr DWORD FTP_TRANSFER_TYPE_BINARY = 0x00000002;

inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr DWORD INTERNET_OPTION_CONNECT_RETRIES = 3;
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
inline constexpr DWORD INTERNET_OPTION_DATA_SEND_TIMEOUT = 7;
inline constexpr DWORD INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8;
inline constexpr DWORD INTERNET_OPTION_MAX_CONNS_PER_SERVER = 73;
inline constexpr DWORD INTERNET_OPTION_MAX_CONNS_PER_1_0_SERVER = 74;

inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS = 0x00004000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;
inline constexpr DWORD INTERNET_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;
inline constexpr DWORD INTERNET_FLAG_NO_UI = 0x00000200;
inline constexpr DWORD INTERNET_FLAG_PRAGMA_NOCACHE = 0x00000100;

inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_RETRY_AFTER = 36;
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
inline constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
inline constexpr DWORD ERROR_INTERNET_LOGIN_FAILURE = 12015;
inline constexpr DWORD ERROR_HTTP_INVALID_HEADER = 12153;
inline constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
inline constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
inline constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
// Failures that are not the network's: a local file to upload that does not
// exist (one that cannot be read as a regular file is ERROR_ACCESS_DENIED),
// and memory that could not be had.
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;

// 0 when the network can be used.
DWORD InternetAttemptConnect(DWORD reserved);
// Nothing to do here; TRUE.
BOOL InternetGoOnline(LPCSTR url, HWND parent, DWORD flags);
HINTERNET InternetOpenA(LPCSTR agent, DWORD access_type, LPCSTR proxy, LPCSTR proxy_bypass, DWORD flags);
// Takes a DWORD option value; the per-server connection limits apply to the
// whole process when the handle is null.
BOOL InternetSetOptionA(HINTERNET handle, DWORD option, void* buffer, DWORD length);
// A host name, a dotted address or an IPv6 address: anything else (a URL, a
// path, blanks or control bytes) fails.
HINTERNET InternetConnectA(HINTERNET session, LPCSTR server, INTERNET_PORT port, LPCSTR user, LPCSTR password,
                           DWORD service, DWORD flags, DWORD_PTR context);
// The path must be printable ASCII without blanks.
HINTERNET HttpOpenRequestA(HINTERNET connection, LPCSTR verb, LPCSTR object, LPCSTR version, LPCSTR referrer,
                           LPCSTR* accept_types, DWORD flags, DWORD_PTR context);
// Headers are "Name: value" lines, each ended by CR LF; length -1 means up
// to the zero byte. Any other header text fails before connecting.
BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headers_length, void* body, DWORD body_length);
// HTTP_QUERY_STATUS_CODE, HTTP_QUERY_CONTENT_LENGTH or HTTP_QUERY_RETRY_AFTER
// (in seconds; a date fails with ERROR_HTTP_HEADER_NOT_FOUND), with
// HTTP_QUERY_FLAG_NUMBER, into a DWORD.
BOOL HttpQueryInfoA(HINTERNET request, DWORD info_level, void* buffer, DWORD* length, DWORD* index);
BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD to_read, DWORD* read);
BOOL InternetCloseHandle(HINTERNET handle);
// Uploads the local file (a Windows path) under the remote name, in binary,
// passive mode, over explicit TLS on both connections: a server without TLS
// fails before the user name is sent. The transfer type is always binary. A
// login the server refuses with a 5xx reply fails with
// ERROR_INTERNET_LOGIN_FAILURE. A local file that does not exist fails with
// ERROR_FILE_NOT_FOUND, one that is not a regular file that can be read
// (a folder, a named pipe, a file without read permission) with
// ERROR_ACCESS_DENIED, before any connection.
BOOL FtpPutFileA(HINTERNET connection, LPCSTR local_file, LPCSTR remote_file, DWORD flags, DWORD_PTR context);

namespace platform {

// A file of authorities that TLS peers are verified against too; empty for
// none.
void SetInternetCaFile(const std::string& path);
// The request fails with ERROR_INTERNET_TIMEOUT once `milliseconds` have
// passed from this call, whatever stage it is at. Given an FTP connection,
// the limit bounds each later FtpPutFileA on it the same way: connecting,
// sending and every wait for a reply.
BOOL SetInternetRequestTimeLimit(HINTERNET handle, DWORD milliseconds);
// The text of the calling thread's last failure, for error reports.
std::string InternetLastErrorText();

}  // namespace platform
