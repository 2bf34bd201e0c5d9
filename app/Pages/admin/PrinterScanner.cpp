#include "Pages/admin/PrinterScanner.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QScrollArea>
#include <QTcpSocket>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/TitleBar.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/Lifetime.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/Completion.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace {

// Four dotted numbers of 0 to 255.
bool isIpv4(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& p : parts) {
    bool ok = false;
    const int n = p.toInt(&ok);
    if (!ok || p.isEmpty() || p.size() > 3 || n < 0 || n > 255 || !p.front().isDigit()) return false;
  }
  return true;
}

bool usable(const QHostAddress& a) {
  return !a.isLoopback() && !a.isLinkLocal();
}

}  // namespace

namespace {
int& firstOfferedPort() {
  static int port = PrinterScanner::kFirstPort;
  return port;
}
}  // namespace

std::vector<ListItem> PrinterScanner::portList() {
  std::vector<ListItem> out;
  const int first = firstOfferedPort();
  for (int p = first; p < first + kPortCount; ++p) out.push_back({p, QString::number(p)});
  return out;
}

void PrinterScanner::setFirstPort(int port) {
  firstOfferedPort() = port;
}

PrinterScanner::PrinterScanner() {
  setObjectName(QStringLiteral("printerScanner"));
  setAutoFillBackground(true);
  ports_ = portList();
  firstPort_ = ports_.front();
  lastPort_ = ports_.front();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar =
      makeTitleBar(this, QStringLiteral("printerScannerBar"), QStringLiteral("printerScannerBack"),
                   QStringLiteral("printerScannerTitle"), AppLocalizations::of(QStringLiteral("yazici_bul")));
  bar.title->setAlignment(Qt::AlignCenter);
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  column->addWidget(bar.bar);

  auto* controls = new QWidget(this);
  auto* line = new QHBoxLayout(controls);
  firstBox_ = new QComboBox(controls);
  firstBox_->setObjectName(QStringLiteral("printerScannerFirstPort"));
  lastBox_ = new QComboBox(controls);
  lastBox_->setObjectName(QStringLiteral("printerScannerLastPort"));
  for (const ListItem& item : ports_) {
    firstBox_->addItem(item.text, item.port);
    lastBox_->addItem(item.text, item.port);
  }
  connect(firstBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(ports_.size())) firstPort_ = ports_[static_cast<std::size_t>(i)];
  });
  connect(lastBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(ports_.size())) lastPort_ = ports_[static_cast<std::size_t>(i)];
  });
  addressField_ = new QLineEdit(controls);
  addressField_->setObjectName(QStringLiteral("printerScannerAddress"));
  connect(addressField_, &QLineEdit::textChanged, this, [this](const QString& t) { address_ = t; });
  search_ = new QToolButton(controls);
  search_->setObjectName(QStringLiteral("printerScannerSearch"));
  icons::set(search_, Icon::Search, 24, palette::kText);
  connect(search_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, scanPrinters(), "PrinterScanner.scan"); });
  line->addWidget(firstBox_, 1);
  line->addWidget(lastBox_, 1);
  line->addWidget(addressField_, 1);
  line->addWidget(search_, 1);
  column->addWidget(controls);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("printerScannerStatus"));
  statusLabel_->setTextFormat(Qt::PlainText);
  column->addWidget(statusLabel_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  rows_->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

void PrinterScanner::afterFirstFrame() {
  getIpAddress();
}

QStringList PrinterScanner::printIps() {
  QStringList out;
  for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
    qInfo().noquote() << "== Interface: " + nic.name() + " ==";
    for (const QNetworkAddressEntry& entry : nic.addressEntries())
      if (usable(entry.ip())) out << entry.ip().toString();
  }
  return out;
}

void PrinterScanner::getIpAddress() {
  QString last;
  for (const QString& a : printIps())
    if (isIpv4(a)) last = a;  // only an IPv4 network can be scanned
  if (last.isEmpty()) return;
  address_ = last;
  addressField_->setText(last);
}

void PrinterScanner::setStatus(const QString& text) {
  status_ = text;
  statusLabel_->setText(text);
}

void PrinterScanner::clearRows() {
  ui::clearLayout(rows_, ui::Old::Later, 1);
}

void PrinterScanner::addRow(const QString& hostAndPort) {
  auto* row = new QToolButton;
  row->setObjectName(QStringLiteral("printerScannerRow"));
  row->setText(hostAndPort);
  icons::set(row, Icon::Print, 24, palette::kText);
  row->setLayoutDirection(Qt::RightToLeft);  // the printer mark after the address
  row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  row->setStyleSheet(sheet::listRow(QStringLiteral("QToolButton"), QColor(0xCC, 0xCC, 0xCC)));
  connect(row, &QToolButton::clicked, this,
          [this, hostAndPort] { ui::spawn(this, printTest(hostAndPort), "PrinterScanner.printTest"); });
  rows_->insertWidget(rows_->count() - 1, row);
}

QCoro::Task<void> PrinterScanner::scanPrinters() {
  if (scanning_) co_return;  // one scan at a time
  found_.clear();
  clearRows();
  if (!isIpv4(address_)) co_return;
  co_await fillPrinter();
}

QCoro::Task<void> PrinterScanner::fillPrinter() {
  const QString prefix = address_.left(address_.lastIndexOf(QLatin1Char('.')));
  const int first = firstPort_.port;
  const int last = lastPort_.port;
  scanning_ = true;
  search_->setEnabled(false);
  for (int port = first; port <= last; ++port) {
    for (int n = 0; n <= 254; ++n) {
      const QString host = prefix + QLatin1Char('.') + QString::number(n);
      const QString hostAndPort = host + QLatin1Char(':') + QString::number(port);
      setStatus(hostAndPort + QStringLiteral(" kontrol ediliyor."));
      ++probes_;
      QCoro::Task<bool> probe = checkPortOpen(host, port);
      const bool open = co_await ui::owned(this, std::move(probe));
      if (open) {
        found_ << hostAndPort;
        addRow(hostAndPort);
        setStatus(hostAndPort + QStringLiteral(" yazıcı bulundu."));
        ui::spawn(this, printTest(hostAndPort), "PrinterScanner.printTest");
      }
    }
  }
  setStatus(QString());
  scanning_ = false;
  search_->setEnabled(true);
}

QCoro::Task<bool> PrinterScanner::checkPortOpen(QString host, int port, std::chrono::milliseconds timeout) {
  auto* sock = new QTcpSocket();
  const escpos::Completion done;
  QObject::connect(sock, &QAbstractSocket::connected, sock, [done] { done.finish(true); });
  QObject::connect(sock, &QAbstractSocket::errorOccurred, sock,
                   [done](QAbstractSocket::SocketError) { done.finish(false); });
  done.expireAfter(TaskRunner::instance(), timeout, [] {});
  sock->connectToHost(host, static_cast<quint16>(port));
  const bool open = co_await done;
  QObject::disconnect(sock, nullptr, nullptr, nullptr);
  sock->abort();
  sock->deleteLater();
  co_return open;
}

QCoro::Task<bool> PrinterScanner::printTest(QString hostAndPort) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  escpos::Bytes slip;
  slip += gen.text(slipout::fold(slipout::label("ip_adres") + ":" + hostAndPort.toStdString()),
                   escpos::Style{}.aligned(escpos::Align::center).bolded());
  slip += gen.feed(2);
  slip += gen.beep(2, 9);
  slip += gen.cut(escpos::CutMode::full);
  bool sent = false;
  if (auto target = slipout::networkTarget(hostAndPort.toStdString(), std::chrono::seconds(5))) {
    QCoro::Task<escpos::DeliveryOutcome> delivery =
        printerManager.deliver(std::move(*target), std::move(slip), escpos::CloseRule::afterConnect);
    const escpos::DeliveryOutcome out = co_await ui::owned(this, std::move(delivery));
    sent = out.sent;
  }
  if (!sent)
    co_await Dialogs::messageDialog(QStringLiteral("Test yazıcısı çıktısı alınamadı"), DialogIcon::Info,
                                    this);
  co_return sent;
}
