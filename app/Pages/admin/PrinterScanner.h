// The network printer finder: probes every host (0 to 254) of one /24
// network at the chosen receipt-printer ports (9100 to 9111), lists each host
// that accepts a connection as "host:port", prints a short test slip on each
// printer it finds and again when a listed printer is tapped. The network is
// the one of the address field: the machine's own address at opening, or
// the address the user types. Nothing is sent to the back office and nothing
// is stored.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "ui/Page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// One choosable port.
struct ListItem {
  int port = 0;
  QString text;
};

class PrinterScanner final : public Page {
  Q_OBJECT
 public:
  PrinterScanner();

  // The ports offered: 9100 to 9111.
  static constexpr int kFirstPort = 9100;
  static constexpr int kPortCount = 12;
  static std::vector<ListItem> portList();
  // Moves the twelve ports offered to start at `port` (tests, which cannot
  // count on 9100 being free); kFirstPort puts the default back.
  static void setFirstPort(int port);

  // The address whose network is scanned ("192.168.1.1" until the machine's
  // own address or the user's typing replaces it).
  const QString& address() const { return address_; }
  const QStringList& found() const { return found_; }
  const QString& status() const { return status_; }
  bool scanning() const { return scanning_; }
  // Probes made by the scans of this page.
  int probes() const { return probes_; }

  // The machine's addresses (loopback and link-local left out), interface by
  // interface; each interface's name goes to the console.
  static QStringList printIps();
  // Puts the machine's last IPv4 address into the address field.
  void getIpAddress();

  // The search button: empties the list and scans. An address that is not
  // four dotted numbers (0 to 255) starts no scan.
  QCoro::Task<void> scanPrinters();
  // Whether host:port accepts a TCP connection within the time-out (closed
  // at once).
  static QCoro::Task<bool> checkPortOpen(QString host, int port,
                                         std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
  // The test slip to "host:port"; a slip that could not be sent shows
  // "Test yazıcısı çıktısı alınamadı". Answers whether it was sent.
  QCoro::Task<bool> printTest(QString hostAndPort);

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<void> fillPrinter();
  void setStatus(const QString& text);
  void addRow(const QString& hostAndPort);
  void clearRows();

  QString address_ = QStringLiteral("192.168.1.1");
  QStringList found_;
  ListItem firstPort_;
  ListItem lastPort_;
  std::vector<ListItem> ports_;
  QString status_;
  bool scanning_ = false;
  int probes_ = 0;

  QComboBox* firstBox_ = nullptr;
  QComboBox* lastBox_ = nullptr;
  QLineEdit* addressField_ = nullptr;
  QToolButton* search_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};
