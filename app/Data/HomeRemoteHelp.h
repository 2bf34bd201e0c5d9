// Remote help from the Home page: starts the remote-help program that lies
// beside KestrunPOS ("\RustDeskBridge\RustDeskBridge.exe", resolved against
// the program's folder) directly with its argument list:
//
//   --company <companyID> --branch <branchID> --user <userName>
//   --password <password> --api-key <the credential of this login>
//
// No shell stands in between, so a user name with "&", "|" or quotes reaches
// the program as one argument. The password is the settings value
// "remote_help_password" (kept sealed like every secret of the store); while
// it is not set, the station's default: the company id and the branch id
// joined by "-". Nothing is waited for and a failed start is not shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Users.h"
#include "platform/process/ProgramLauncher.h"

namespace HomeRemoteHelp {

inline constexpr const char* kProgram = "\\RustDeskBridge\\RustDeskBridge.exe";
inline constexpr const char* kPasswordKey = "remote_help_password";

// The station's default password: "<companyID>-<branchID>".
std::string defaultPassword(std::int64_t companyId, std::int64_t branchId);
// The settings value, or the default when the store has none (or cannot be
// opened).
std::string password(const Users& user);
// What is started for this user and credential.
LaunchRequest request(const Users& user, const std::string& credential);
// Starts the program detached; nullopt on success, else the error's text
// (written to the console, never shown).
std::optional<std::string> start(const Users& user, const std::string& credential);

}  // namespace HomeRemoteHelp
