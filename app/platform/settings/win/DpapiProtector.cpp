// Windows form of the per-user data protection: the data protection API seals
// the bytes with the logged-in user's credentials; no key file is kept.
#ifdef _WIN32

// clang-format off
#include <windows.h>  // before wincrypt.h, which needs its types
#include <wincrypt.h>
// clang-format on

#include <string>

#include "platform/settings/DataProtection.h"

namespace {

class DpapiProtector final : public DataProtector {
 public:
  const char* scheme() const override { return "dpapi"; }

  std::optional<std::string> protect(std::string_view plain) override {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"KestrunPOS", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
      lastError_ = "CryptProtectData failed (" + std::to_string(GetLastError()) + ")";
      return std::nullopt;
    }
    std::string sealed(reinterpret_cast<const char*>(out.pbData), out.cbData);
    LocalFree(out.pbData);
    return sealed;
  }

  std::optional<std::string> unprotect(std::string_view sealed) override {
    DATA_BLOB in{static_cast<DWORD>(sealed.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(sealed.data()))};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
      lastError_ = "CryptUnprotectData failed (" + std::to_string(GetLastError()) + ")";
      return std::nullopt;
    }
    std::string plain(reinterpret_cast<const char*>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
  }
};

}  // namespace

std::unique_ptr<DataProtector> makeUserDataProtector(const std::string&) {
  return std::make_unique<DpapiProtector>();
}

#endif  // _WIN32
