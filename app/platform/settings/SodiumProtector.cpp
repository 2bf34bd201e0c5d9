// Linux (and every non-Windows) form of the per-user data protection:
// crypto_secretbox (XSalsa20-Poly1305) with a random key in a file of its own.
// Sealed form: 24-byte nonce followed by the box (16-byte tag + cipher text).
#ifndef _WIN32

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/settings/DataProtection.h"

namespace {

constexpr const char* kKeyFileName = "shared_preferences.key";

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

class SodiumProtector final : public DataProtector {
 public:
  explicit SodiumProtector(std::string folder) : folder_(std::move(folder)) {}
  ~SodiumProtector() override { sodium_memzero(key_, sizeof key_); }

  const char* scheme() const override { return "secretbox"; }

  std::optional<std::string> protect(std::string_view plain) override {
    if (!ready() || !loadKey(/*create=*/true)) return std::nullopt;
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key_);
    return out;
  }

  std::optional<std::string> unprotect(std::string_view sealed) override {
    if (!ready() || !loadKey(/*create=*/false)) return std::nullopt;
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
      lastError_ = "sealed value too short";
      return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    std::size_t boxSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string plain(boxSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize, nonce,
                                   key_) != 0) {
      sodium_memzero(plain.data(), plain.size());
      lastError_ = "sealed value does not open with this user's key";
      return std::nullopt;
    }
    return plain;
  }

 private:
  bool ready() {
    if (sodium_init() < 0) {
      lastError_ = "libsodium could not be initialised";
      return false;
    }
    return true;
  }

  std::string keyPath() const { return folder_ + "/" + kKeyFileName; }

  // Reads the key file; with `create`, makes a new key when there is none.
  // The key is written to a temporary file (mode 0600) and then linked to its
  // name, which fails when the name exists: of two programs that make a key
  // at once, one wins and the other reads the winner's key, so no value is
  // ever sealed with a key that is lost. Only a damaged key file (of the
  // wrong size) is replaced.
  bool loadKey(bool create) {
    if (haveKey_) return true;
    if (readKey()) return true;
    if (!create) return false;
    const bool damaged = keyDamaged_;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string tmp = keyPath() + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());  // mkstemp creates the file with mode 0600
    if (fd < 0) {
      lastError_ = std::string("cannot create the key file: ") + std::strerror(errno);
      return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    unsigned char key[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(key);
    bool ok = writeAll(fd, key, sizeof key) && ::fsync(fd) == 0;
    ::close(fd);
    int placed = -1;
    if (ok) {
      if (damaged) {
        placed = ::rename(tmp.c_str(), keyPath().c_str());
      } else {
        placed = ::link(tmp.c_str(), keyPath().c_str());
        if (placed != 0 && errno != EEXIST) placed = exclusiveCopy(key);  // a file system without links
      }
    }
    const int placeError = errno;
    ::unlink(tmp.c_str());  // after a rename there is nothing left to unlink
    if (placed == 0) {
      std::memcpy(key_, key, sizeof key_);
      haveKey_ = true;
    } else if (ok && placeError == EEXIST) {
      // Another program made the key first: use that one.
      sodium_memzero(key, sizeof key);
      return readKey();
    } else {
      lastError_ = std::string("cannot write the key file: ") + std::strerror(placeError);
    }
    sodium_memzero(key, sizeof key);
    return haveKey_;
  }

  // Creates the key file exclusively and writes the key into it; 0 or -1
  // with errno set (EEXIST when the file is there).
  int exclusiveCopy(const unsigned char* key) {
    int fd = ::open(keyPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return -1;
    const bool ok = writeAll(fd, key, crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (ok) return 0;
    ::unlink(keyPath().c_str());
    errno = err;
    return -1;
  }

  bool readKey() {
    keyDamaged_ = false;
    int fd = ::open(keyPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      lastError_ =
          errno == ENOENT ? "no key file" : std::string("cannot read the key file: ") + std::strerror(errno);
      return false;
    }
    unsigned char buf[crypto_secretbox_KEYBYTES + 1];
    std::size_t got = 0;
    while (got < sizeof buf) {
      ssize_t n = ::read(fd, buf + got, sizeof buf - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got != crypto_secretbox_KEYBYTES) {
      sodium_memzero(buf, sizeof buf);
      lastError_ = "the key file is damaged";
      keyDamaged_ = true;
      return false;
    }
    std::memcpy(key_, buf, sizeof key_);
    sodium_memzero(buf, sizeof buf);
    haveKey_ = true;
    return true;
  }

  std::string folder_;
  unsigned char key_[crypto_secretbox_KEYBYTES] = {};
  bool haveKey_ = false;
  bool keyDamaged_ = false;  // the last read found a key file of the wrong size
};

}  // namespace

std::unique_ptr<DataProtector> makeUserDataProtector(const std::string& folder) {
  return std::make_unique<SodiumProtector>(folder);
}

#endif  // !_WIN32
