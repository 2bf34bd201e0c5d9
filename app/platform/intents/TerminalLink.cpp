/*
 * Carries intents over one TCP socket as newline-ended JSON and turns the lines that come back
 * into listener events. send() opens the socket when needed, waits until it is connected and
 * queues the encoded line; it does not wait for an answer, which readLines() later cuts from
 * buffer_, decodes and delivers. The buffer, the skip state and the drop flag belong to one
 * connection and are reset together with a new socket. After a wait or a listener call the code
 * compares its socket with socket_ again, because either may have let another take its place.
 */
#include "platform/intents/TerminalLink.h"

#include <qcoro/qcorosignal.h>

#include <QPointer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// "host:port" with a port of 1..65535; false otherwise.
bool splitAddress(const QString& address, QString& host, quint16& port) {
  // The last colon splits, so a bracketed IPv6 address keeps its own: "[::1]:9000" gives host
  // "::1" and port 9000. A colon at position 0 means an empty host.
  const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return false;
  bool number = false;
  const uint p = address.mid(colon + 1).toUInt(&number);
  if (!number || p == 0 || p > 65535) return false;
  host = address.left(colon);
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
    host = host.mid(1, host.size() - 2);
  port = static_cast<quint16>(p);
  return !host.isEmpty();
}

// What one read takes from the socket.
constexpr qint64 kReadChunk = 64 * 1024;

void consoleLine(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// What went wrong with the socket, in the user's words; the platform's own
// text goes to the console.
std::string socketTrouble(const QTcpSocket& socket, const QString& address) {
  consoleLine("payment terminal link " + address.toStdString() + ": " + socket.errorString().toStdString());
  switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
      return "bağlantı reddedildi";
    case QAbstractSocket::HostNotFoundError:
      return "adres bulunamadı";
    case QAbstractSocket::RemoteHostClosedError:
      return "cihaz bağlantıyı kapattı";
    case QAbstractSocket::SocketTimeoutError:
      return "zaman aşımı";
    case QAbstractSocket::NetworkError:
      return "ağ hatası";
    default:
      return "bağlantı hatası";
  }
}

}  // namespace

TerminalLinkChannel::TerminalLinkChannel(QString address) : address_(std::move(address)) {
  // Port 0 marks an unusable address, which send() refuses. It is set again here because "[]:80"
  // stores 80 before the empty host is refused.
  if (!splitAddress(address_, host_, port_)) port_ = 0;
}

TerminalLinkChannel::~TerminalLinkChannel() {
  delete socket_;
}

bool TerminalLinkChannel::connected() const {
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

TerminalLinkChannel* TerminalLinkChannel::fromSetting() {
  const QString value = qEnvironmentVariable(kSettingName).trimmed();
  if (value.isEmpty()) return nullptr;
  return new TerminalLinkChannel(value);
}

QByteArray TerminalLinkChannel::encode(const Intent& intent) {
  rec::Json j{{"action", intent.action},
              {"flags", intent.flags},
              {"package", intent.package},
              {"type", intent.type},
              {"extras", intent.extras ? *intent.extras : rec::Json()}};
  // dump() without indentation escapes line breaks inside texts, so the newline added here is the
  // only one and ends the record.
  return QByteArray::fromStdString(j.dump()) + '\n';
}

std::optional<IntentEvent> TerminalLinkChannel::decode(const QByteArray& line) {
  rec::Json j;
  try {
    j = rec::Json::parse(line.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!j.is_object()) return std::nullopt;
  // A text "error" wins over an "action" in the same object.
  if (auto e = j.find("error"); e != j.end() && e->is_string())
    return IntentEvent{std::nullopt, e->get<std::string>()};
  auto a = j.find("action");
  if (a == j.end() || !a->is_string() || a->get_ref<const std::string&>().empty()) return std::nullopt;
  Intent intent;
  intent.action = a->get<std::string>();
  if (auto t = j.find("type"); t != j.end() && t->is_string()) intent.type = t->get<std::string>();
  if (auto f = j.find("flags"); f != j.end() && f->is_number_integer()) intent.flags = f->get<int>();
  if (auto x = j.find("extras"); x != j.end() && !x->is_null()) {
    // Extras of another kind, such as a list, reject the whole line instead of passing as an
    // intent without extras.
    if (!x->is_object()) return std::nullopt;
    intent.extras = *x;
  }
  return IntentEvent{std::move(intent), std::nullopt};
}

QCoro::Task<void> TerminalLinkChannel::send(Intent intent) {
  if (port_ == 0)
    throw IntentError("Ödeme cihazının adresi geçersiz (" + std::string(kSettingName) + "=" +
                      address_.toStdString() + "): host:port bekleniyor.");
  if (!connected()) {
    // Only an unconnected socket is replaced; one still looking up the host or connecting is
    // shared by the sends that wait for it.
    if (!socket_ || socket_->state() == QAbstractSocket::UnconnectedState) {
      if (socket_) socket_->deleteLater();
      socket_ = new QTcpSocket;
      // Half a line left from the old connection must not be joined to the first bytes of the new
      // one, and the new connection may announce its own drop.
      buffer_.clear();
      skipping_ = false;
      skipped_ = 0;
      announcedDrop_ = false;
      QTcpSocket* socket = socket_;
      // The old socket lives on until deleteLater() takes effect, so its late signals are ignored
      // by the comparison. With lifetime_ as context, the connection ends when the channel does.
      QObject::connect(socket, &QTcpSocket::readyRead, &lifetime_, [this, socket] {
        if (socket == socket_) readLines();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, &lifetime_, [this, socket] {
        if (socket == socket_) dropped();
      });
      // The socket holds no more than a chunk unread: a long line is refused
      // as it comes, never kept whole.
      socket->setReadBufferSize(kReadChunk);
      socket->connectToHost(host_, port_);
    }
    // A send while the connection is being made waits for the same one.
    // A refused connection ends the wait at once, not at the limit.
    QPointer<QTcpSocket> socket = socket_;
    const auto deadline = std::chrono::steady_clock::now() + kConnectLimit;
    while (socket && socket->state() != QAbstractSocket::ConnectedState &&
           socket->state() != QAbstractSocket::UnconnectedState) {
      // The state changes more than once on the way to connected, so each wait gets only what is
      // left: after 1200 ms of host lookup, 1800 ms of the 3000 remain.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      co_await qCoro(socket.data(), &QAbstractSocket::stateChanged, left);
    }
    const bool up = socket && socket->state() == QAbstractSocket::ConnectedState;
    if (!up || !socket || socket != socket_) {
      // The reason is taken before abort(), which changes the state it is read from. A socket that
      // is still connecting here has run out of time.
      const std::string why =
          !socket ? std::string("bağlantı kapandı")
          : socket->state() == QAbstractSocket::UnconnectedState
              ? socketTrouble(*socket, address_)
              : std::to_string(kConnectLimit.count() / 1000) + " sn içinde bağlantı kurulamadı";
      // Back in the unconnected state, the socket is replaced by the next send() instead of being
      // waited on again.
      if (socket && socket == socket_) socket_->abort();
      throw IntentError("Ödeme cihazına bağlanılamadı (" + address_.toStdString() + "): " + why);
    }
  }
  const QByteArray line = encode(intent);
  // write() only queues the bytes, so success does not mean that the application has received
  // them.
  if (socket_->write(line) != line.size())
    throw IntentError("Ödeme cihazına istek gönderilemedi (" + address_.toStdString() +
                      "): " + socketTrouble(*socket_, address_));
  socket_->flush();
  co_return;
}

void TerminalLinkChannel::readLines() {
  QPointer<QTcpSocket> socket = socket_;
  while (socket && socket == socket_ && socket->bytesAvailable() > 0) {
    QByteArray chunk = socket->read(kReadChunk);
    // Without this, a read that yields nothing while bytes are still reported would loop forever.
    if (chunk.isEmpty()) break;
    qsizetype from = 0;
    if (skipping_) {
      // The rest of a refused line: dropped up to its end.
      const qsizetype end = chunk.indexOf('\n');
      if (end < 0) {
        skipped_ += chunk.size();
        continue;
      }
      // The line break itself is not counted, and whatever follows it in the chunk is read as the
      // next line.
      skipped_ += end;
      consoleLine("payment terminal link: a line longer than " + std::to_string(kMaxLine) +
                  " bytes was refused (" + std::to_string(skipped_) + " bytes)");
      skipping_ = false;
      skipped_ = 0;
      from = end + 1;
    }
    buffer_.append(chunk.constData() + from, chunk.size() - from);
    // Taken before complete lines are cut out. At most kMaxLine bytes stay from the round before
    // and one chunk is added, so the peak cannot exceed 1048576 + 65536 = 1114112.
    peakBuffered_ = std::max(peakBuffered_, buffer_.size());
    for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
      // Trimming also removes the carriage return of a CRLF ending; blank lines are skipped
      // silently.
      const QByteArray line = buffer_.left(end).trimmed();
      // The line leaves the buffer before its event is delivered, so a listener that causes
      // readLines() to run again does not see it twice.
      buffer_.remove(0, end + 1);
      if (line.isEmpty()) continue;
      // A line can pass the cap and end within the same chunk: 1048000 bytes held plus 1000 more
      // make 1049000, over 1048576.
      if (line.size() > kMaxLine) {
        consoleLine("payment terminal link: a line longer than " + std::to_string(kMaxLine) +
                    " bytes was refused (" + std::to_string(line.size()) + " bytes)");
        continue;
      }
      std::optional<IntentEvent> event = decode(line);
      if (!event) {
        consoleLine("payment terminal link: a line that is no intent was dropped (" +
                    std::to_string(line.size()) + " bytes)");
        continue;
      }
      deliver(*event);
      // A listener may have ended this connection (or the channel's socket).
      if (!socket || socket != socket_) return;
    }
    if (buffer_.size() > kMaxLine) {
      // No end in sight within the cap: the line is refused as it comes.
      skipping_ = true;
      // The bytes already held count towards the size reported once the line ends.
      skipped_ = buffer_.size();
      buffer_.clear();
    }
  }
}

void TerminalLinkChannel::dropped() {
  if (announcedDrop_) return;
  // Set before delivering: a listener may call send() at once, and the flag that send() clears for
  // the new connection must stay cleared.
  announcedDrop_ = true;
  deliver(IntentEvent{std::nullopt, "Ödeme cihazıyla bağlantı koptu (" + address_.toStdString() + ")."});
}
