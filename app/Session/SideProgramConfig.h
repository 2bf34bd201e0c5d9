// After every login the station's side programs are prepared: the caller-ID
// configuration files are written and the caller-ID programs started, then
// the cash-register configuration file is written and the bridge of the
// user's fiscal register started. The side programs read these files, so
// their names, keys and key order are fixed:
//   <cwd>/callerid/easycid/callerid.json, <cwd>/callerid/gcallerid/callerid.json
//       {"callerid":<the device list exactly as the back office sent it>}
//   <cwd>/cashregister.json (mode 0600: it holds the register's password)
//       {"isConnected":false,"connection":{...},"cash_register_department_matchs":...,
//        "cash_register_payment_type_matchs":...,"cash_register_kdv_group":[]}
// Programs are resolved under the program's folder and started through the
// ProgramLauncher with no arguments; a start failure is reported with a
// warning through Utulity::reportError.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "Models/CashRegister/CashRegister.h"

namespace Utulity {

inline constexpr const char* kCallerIdType1Program = "\\callerid\\easycid\\KestrunPOS.VorUdud.exe";
inline constexpr const char* kCallerIdType2Program = "\\callerid\\gcallerid\\KestrunPOS.GCallerID.exe";
inline constexpr const char* kHuginBridge = "\\cashregister\\hugin\\KestrunPOS.CashRegister.Hugin.exe";
inline constexpr const char* kIngenicoBridge =
    "\\cashregister\\ingenico\\KestrunPOS.CashRegister.Ingenico.exe";
inline constexpr const char* kInPosBridge = "\\cashregister\\inpos\\KestrunPOS.CashRegister.InPos.exe";

// The caller-ID file's text for a device list's result text.
std::string callerIdFileText(const std::string& deviceListText);
// The cash-register file's text; the two maps are inserted as they stand.
std::string cashRegisterFileText(const CashRegister& reg, const std::string& departmentMaps,
                                 const std::string& paymentTypeMaps);
// The bridge program for a provider (empty for an unknown provider).
std::string bridgeProgram(std::int64_t providerID);

// The login's two steps. The first starts the second without waiting for it
// and hands its task to `cashRegisterTask` when given (tests await it).
QCoro::Task<void> get_windows_service_config_callerid(
    std::optional<QCoro::Task<void>>* cashRegisterTask = nullptr);
QCoro::Task<void> get_windows_service_config_CashRegister();

}  // namespace Utulity
