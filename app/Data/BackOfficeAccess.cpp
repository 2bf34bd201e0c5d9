#include "Data/BackOfficeAccess.h"

namespace {

class NoBackOffice final : public BackOfficeAccess {
 public:
  std::string apiBaseUrl() const override { return {}; }
  std::string userCredentials() const override { return {}; }
  void setUserCredentials(std::string) override {}
  void clearUserCredentials() override {}
};

// Constant-initialised, so a source installed while other files are loaded
// is never overwritten.
constinit BackOfficeAccess* installedSource = nullptr;

}  // namespace

void BackOfficeAccess::install(BackOfficeAccess* source) {
  installedSource = source;
}

BackOfficeAccess& BackOfficeAccess::current() {
  static NoBackOffice none;
  return installedSource ? *installedSource : none;
}
