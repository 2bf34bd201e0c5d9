// The intent channel to a payment application that is reached over TCP
// instead of through the platform: a stand-in of the terminal's payment
// application (the demo's, a test's) named by the setting
// KESTRUN_PAYMENT_TERMINAL ("host:port"). Without the setting the desktop
// channel stays in place and every send answers "not available".
//
// Wire form: one JSON object per line (UTF-8), both ways.
//   to the application:   {"action": "...", "flags": 268435456, "package": "...",
//                          "type": "application/json", "extras": {"Sale": "..."}}
//   from the application: {"action": "....result", "type": "...", "extras": {...}}
//                         or {"error": "..."}: an error on the stream
// An extras of null is an intent without extras. A line that is not such an
// object is dropped (with a console line); it ends no wait. A line longer
// than kMaxLine is refused as it comes, without holding it: its bytes are
// dropped up to its end.
//
// The connection is made at the first send and kept; a send when it is down
// connects again. A connection that cannot be made within kConnectLimit fails
// the send with an IntentError naming the address; one that drops while the
// app waits for an answer ends the waits with an error on the stream.
//
// UI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <string>

#include "platform/intents/Intent.h"

class QTcpSocket;

class TerminalLinkChannel final : public IntentChannel {
 public:
  static constexpr const char* kSettingName = "KESTRUN_PAYMENT_TERMINAL";
  static constexpr std::chrono::milliseconds kConnectLimit{3000};
  // The longest line taken from the application (the answers are a few KiB).
  static constexpr qsizetype kMaxLine = 1024 * 1024;

  // The address "host:port", as the setting gives it.
  explicit TerminalLinkChannel(QString address);
  ~TerminalLinkChannel() override;

  bool available() const override { return true; }
  QCoro::Task<void> send(Intent intent) override;

  const QString& address() const { return address_; }
  bool connected() const;
  // The most bytes held at once for a line not yet ended (tests).
  qsizetype peakBuffered() const { return peakBuffered_; }

  // The channel the setting names, or nullptr when it is not set (or empty).
  static TerminalLinkChannel* fromSetting();

  // One intent as a line of the wire form, and back (nullopt: not an intent).
  static QByteArray encode(const Intent& intent);
  static std::optional<IntentEvent> decode(const QByteArray& line);

 private:
  void readLines();
  void dropped();

  QString address_;
  QString host_;
  quint16 port_ = 0;
  QTcpSocket* socket_ = nullptr;
  QByteArray buffer_;
  bool skipping_ = false;  // dropping the rest of a line longer than kMaxLine
  qsizetype skipped_ = 0;  // its bytes so far
  qsizetype peakBuffered_ = 0;
  bool announcedDrop_ = false;
  QObject lifetime_;
};
