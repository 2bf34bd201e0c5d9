// Per-user protection of the secrets kept in the settings store (the stored
// password, the session credential, the remembered logins).
//
// On Windows the data protection API of the logged-in user (DPAPI) seals the
// bytes; elsewhere libsodium's authenticated encryption (crypto_secretbox)
// with a random 32-byte key kept in its own file, mode 0600, beside the
// settings file. A sealed value that was changed, or that was sealed with
// another key, never opens: unprotect() answers nullopt.
//
// This header is plain C++ (no Qt) so that the Windows implementation can be
// compiled by the cross compiler on its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DataProtector {
 public:
  virtual ~DataProtector() = default;
  // The sealed bytes of `plain`, or nullopt when sealing is not possible
  // (no key can be made, the platform refuses). Callers then store nothing.
  virtual std::optional<std::string> protect(std::string_view plain) = 0;
  // The plain bytes, or nullopt when `sealed` does not open.
  virtual std::optional<std::string> unprotect(std::string_view sealed) = 0;
  // A short name of the scheme, written beside each sealed value.
  virtual const char* scheme() const = 0;
  // The last failure in words (never holds secret bytes).
  const std::string& lastError() const { return lastError_; }

 protected:
  std::string lastError_;
};

// The protector of the current user. `folder` is where the settings file lies;
// the Linux form keeps its key file "shared_preferences.key" there.
std::unique_ptr<DataProtector> makeUserDataProtector(const std::string& folder);
