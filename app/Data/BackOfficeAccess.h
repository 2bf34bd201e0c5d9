// The seam between the REST client (Data/) and the session above it: where
// the back office is and the credential its calls carry. The session installs
// its source when its file is loaded (Session/Session.cpp), so RestApi, the
// sign-in request and the HTTP client never read the session themselves.
// Without a source installed (a tool that links no session) the address and
// the credential are empty.
#pragma once

#include <string>

class BackOfficeAccess {
 public:
  virtual ~BackOfficeAccess() = default;
  // The back office's base address ("https://api.kestrunpos.com"); paths are
  // appended to it.
  virtual std::string apiBaseUrl() const = 0;
  // The credential of the signed-in user ("" before a sign-in).
  virtual std::string userCredentials() const = 0;
  virtual void setUserCredentials(std::string credential) = 0;
  virtual void clearUserCredentials() = 0;

  // Installs the process's source (nullptr removes it). Not owned.
  static void install(BackOfficeAccess* source);
  // The installed source, or one that answers empty texts and keeps nothing.
  static BackOfficeAccess& current();
};
