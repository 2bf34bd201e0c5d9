/*
 * Fetches the caller-ID and cash register settings from the back office, writes them as JSON files
 * under the current directory and starts the helper programs that go with them. The caller-ID step
 * runs first and then starts the cash register step. In both, a failed request ends the work
 * quietly, while a helper that cannot be started is reported to the user.
 */
#include "Session/SideProgramConfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <filesystem>
#include <set>

#include "Data/RestApi.h"
#include "Models/Customers.h"
#include "Session/CatalogueCache.h"
#include "Session/Session.h"
#include "platform/json/Record.h"
#include "platform/process/ProgramLauncher.h"

namespace Utulity {

namespace {

// QSaveFile writes to a temporary file and replaces the target in commit(), so a reader finds the
// old or the new text, never half of it. A failed write also makes commit() return false, which is
// why write() is not checked here.
bool writeFile(const QString& path, const std::string& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(text.data(), static_cast<qint64>(text.size()));
  return f.commit();
}

// Written to a new file created mode 0600, then moved over the old one, so
// the password is never readable by others, not even for a moment.
bool writePrivateFile(const QString& path, const std::string& text) {
  const QString tmp = path + ".tmp";
  // A leftover from an interrupted run would make the NewOnly open below fail.
  QFile::remove(tmp);
  QFile f(tmp);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  // A short write counts as failure, and flush() brings out errors of buffered data before the old
  // file is replaced.
  const bool written =
      f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && f.flush();
  f.close();
  std::error_code ec;
  // Replaces an existing target, which QFile::rename refuses to do; the error code overload
  // reports failure without throwing.
  if (written) std::filesystem::rename(tmp.toStdString(), path.toStdString(), ec);
  if (!written || ec) {
    QFile::remove(tmp);
    return false;
  }
  return true;
}

void startProgram(const char* relative, LaunchMode mode, bool reportFailure) {
  LaunchRequest request{ProgramLauncher::resolve(relative), {}, QDir::currentPath(), mode};
  if (auto error = ProgramLauncher::instance().start(request)) {
    if (reportFailure)
      reportError(*error, nullptr, MessageIcon::Warning);
    else
      qWarning().noquote() << "cannot start" << request.program << QString::fromStdString(*error);
  }
}

}  // namespace

// The list is pasted in unescaped, so it must already be valid JSON: [{"typeId":1}] gives
// {"callerid":[{"typeId":1}]}.
std::string callerIdFileText(const std::string& deviceListText) {
  return "{\"callerid\":" + deviceListText + "}";
}

// Both map texts are pasted in as they are and must be valid JSON; the register's own fields go
// through rec::Json, which escapes them.
std::string cashRegisterFileText(const CashRegister& reg, const std::string& departmentMaps,
                                 const std::string& paymentTypeMaps) {
  rec::Json c;
  c["id"] = reg.id;
  c["name"] = reg.name;
  c["isCordless"] = reg.isConnected;
  c["providerID"] = reg.providerID;
  c["modelID"] = reg.modelID;
  c["brandID"] = reg.branchID;
  c["brandName"] = reg.brandName;
  c["modelName"] = reg.modelName;
  c["ipAddress"] = reg.ipAddress;
  c["port"] = reg.port;
  c["companyID"] = reg.companyID;
  c["branchID"] = reg.branchID;
  c["isConnected"] = reg.isConnected;
  c["terminalID"] = reg.terminalID;
  c["password"] = reg.password;
  return "{\"isConnected\":false,\"connection\":" + c.dump() +
         ",\"cash_register_department_matchs\":" + departmentMaps +
         ",\"cash_register_payment_type_matchs\":" + paymentTypeMaps + ",\"cash_register_kdv_group\":[]}";
}

// An unknown provider gives an empty string, on which the caller starts nothing.
std::string bridgeProgram(std::int64_t providerID) {
  switch (providerID) {
    case 1:
      return kHuginBridge;
    case 2:
      return kIngenicoBridge;
    case 3:
      return kInPosBridge;
    default:
      return {};
  }
}

QCoro::Task<void> get_windows_service_config_callerid(std::optional<QCoro::Task<void>>* cashRegisterTask) {
  ApiResult answer = co_await RestApi().get("/api/callerid/gets");
  if (!answer.ok() || !answer.result) co_return;
  std::vector<CallerIdGroup> devices;
  try {
    devices = answer.result.readList<CallerIdGroup>();
  } catch (const std::exception& e) {
    qWarning().noquote() << "caller-ID device list unreadable:" << e.what();
    co_return;
  }

  if (!devices.empty()) {
    // Writes the answer's own text rather than the parsed devices, so fields CallerIdGroup does
    // not read are kept.
    const std::string text = callerIdFileText(*answer.result);
    const QString cwd = QDir::currentPath();
    if (!writeFile(cwd + "/callerid/easycid/callerid.json", text))
      qWarning() << "caller-ID file (type 1) not written";
    if (!writeFile(cwd + "/callerid/gcallerid/callerid.json", text))
      qWarning() << "caller-ID file (type 2) not written";

    // One start per type: devices of types 1, 1 and 2 start two programs.
    std::set<std::int64_t> handled;
    for (const auto& device : devices) {
      if (!handled.insert(device.typeId).second) continue;
      if (device.typeId == 1) {
        // A missing type 1 program is skipped silently; type 2 has no such test, so its absence is
        // reported as a failed start.
        if (ProgramLauncher::instance().exists(ProgramLauncher::resolve(kCallerIdType1Program)))
          startProgram(kCallerIdType1Program, LaunchMode::Attached, true);
      } else if (device.typeId == 2) {
        startProgram(kCallerIdType2Program, LaunchMode::Attached, true);
      }
    }
  }

  // Reached with an empty device list too. A QCoro task runs as soon as it is called, so the out
  // parameter only lets the caller wait for it; with null it runs on unobserved.
  auto task = get_windows_service_config_CashRegister();
  if (cashRegisterTask) cashRegisterTask->emplace(std::move(task));
}

QCoro::Task<void> get_windows_service_config_CashRegister() {
  // A copy, because the session's user may be replaced during the waits below.
  const CashRegister reg = session().user().cashRegister;
  if (reg.id <= 0 || reg.isCordless) co_return;
  const std::string id = std::to_string(reg.id);
  ApiResult payment =
      co_await RestApi().get("/api/cashregister/CashRegisterPaymentTypeMaps?CashRegisterID=" + id);
  if (!payment.ok()) co_return;
  ApiResult department =
      co_await RestApi().get("/api/cashregister/CashRegisterDepartmentMaps?CashRegisterID=" + id);
  if (!department.ok()) co_return;
  if (!payment.result || !department.result) co_return;

  const std::string text = cashRegisterFileText(reg, *department.result, *payment.result);
  // The text holds the register's password, hence the private writer. The file must be in place
  // before the bridge starts, so a failed write starts nothing.
  if (!writePrivateFile(QDir::currentPath() + "/cashregister.json", text)) co_return;

  const std::string program = bridgeProgram(reg.providerID);
  // Every bridge that fails to start is reported, the Ingenico one too.
  if (!program.empty()) startProgram(program.c_str(), LaunchMode::Detached, true);
}

}  // namespace Utulity
