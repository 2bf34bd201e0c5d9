// Small stateless operations that pages all over the app share: alert sounds,
// phone links, the toast notice when the window goes to the tray, the
// initials of a name, the download of a report file, and ending the app.
//
//   NotificationAlerts().show(3);                      // plays sound/3.mp3
//   Utulity::makingPhoneCall("0532 111 22 33");        // tel:05321112233
//   QString initials = QString::fromStdString(Utulity::getInitials("AHMET YILMAZ"));  // "AY"
//
// Opening a downloaded file with its default application needs the screen
// layer: Utulity::downloadAndOpenExcel lives in ui/AppHelpersUi.h.
#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

class NotificationAlerts {
 public:
  // Plays the sound asset of `sound` (0 plays 2) without waiting for it; a
  // failure goes to the debug output only.
  void show(int sound);
  // "sound/<n>.mp3", 0 giving 2.
  static std::string assetOf(int sound);
};

namespace Utulity {

// ---- phone links ------------------------------------------------------------
// "tel:" + the number without blanks; characters a tel link cannot carry
// as they are ("#", "?", "/", ...) are percent-encoded.
std::string phoneLink(const std::string& number);
// Hands the number's tel link to the system's handler; the result of the
// launch is not examined.
void makingPhoneCall(const std::string& number);

// ---- the tray notice ----------------------------------------------------------
inline constexpr const char* kToastProgram = "WindowsToastNotify.exe";
inline constexpr const char* kToastTitle = "Kestrun POS";
inline constexpr const char* kToastText = "Uygulamanız sistem bildirimlerinde çalışmaya devam ediyor";
// Runs the toast program (from the program's folder) with the title and the
// text and waits until it ends (at most the time-out). Throws
// std::runtime_error when it cannot be run.
void showTrayBalloon();
inline constexpr int kToastTimeoutMs = 30000;

// ---- initials -------------------------------------------------------------------
// Up to two initials: runs of blanks shrunk, the text split at single blanks,
// the first character of each of the first two pieces that is not empty.
std::string getInitials(const std::string& name);

// ---- downloads ----------------------------------------------------------------
class DownloadError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The name a download is saved under: the last segment of the address's path,
// or "excel_<ms>.xlsx" when the path has none. nullopt when that segment is
// not a safe plain file name (a separator, "." or "..", a control character).
std::optional<QString> downloadFileName(const QUrl& address, qint64 nowMs);
// Whether a file of that name may be opened with its default application:
// spreadsheets and PDF documents only.
bool isOpenableDownload(const QString& fileName);
// Whether a file's first bytes are those of its type (by the name's
// extension): a zip for .xlsx/.xlsm/.ods, the compound-file mark for
// .xls/.xlsb, "%PDF" for .pdf; any content for .csv. A file that fails it is
// not opened: it would only fail in the spreadsheet program.
bool contentMatchesType(const QString& fileName, const QByteArray& head);
// The folder downloads are saved in: the user's documents folder unless a
// test set another.
QString documentsFolder();
void setDocumentsFolder(const QString& folder);
// The n-th name tried for a file: `name` itself for n 1, else the name with
// " (n)" before its extension ("satis_raporu (2).xlsx").
QString freeNameCandidate(const QString& name, int n);
// Creates, empty and exclusively, the first file of `folder` named by
// freeNameCandidate that does not exist yet; answers its path, or "" when the
// folder refuses the file.
QString reserveFreeName(const QString& folder, const QString& name);
// Downloads `address` into the documents folder under downloadFileName; an
// existing file is never replaced: the next free name is taken instead.
// Answers the saved file's path. Throws DownloadError: "İndirme başarısız: "
// + the status code for an answer other than 200, the error's text when no
// answer came, and for a name that is not safe.
QCoro::Task<QString> downloadToDocuments(std::string address);

// ---- ending the app -----------------------------------------------------------
// Puts an empty session in `userrole` and ends the process at once with exit
// code 0 (no further clean-up).
void close();
// How the process ends; tests put a recording function here.
using ExitFunction = std::function<void(int code)>;
void setExitFunction(ExitFunction fn);
void exitProcess(int code);

}  // namespace Utulity
