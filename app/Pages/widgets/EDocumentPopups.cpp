/*
 * Holds two form pages that send their input with a GET request and finish with true or false. The
 * back arrow finishes directly, while the bottom-bar buttons spawn _onItemTapped() as a task tied
 * to the page. After success a message is shown and the page finishes with true. A refusal goes
 * through refused() and leaves the page open, with the input still in its fields for another try.
 */
#include "Pages/widgets/EDocumentPopups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Cashier.h"
#include "Data/FiscalPaths.h"
#include "Data/RestApi.h"
#include "Pages/widgets/ActionFrame.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Adds the label and then its input to the end of the column, so the order of the calls is the
// order on screen. The parent widget owns both.
QLineEdit* field(QWidget* parent, QVBoxLayout* column, const char* name, const char* labelKey) {
  auto* label = new QLabel(l10n::text(labelKey), parent);
  column->addWidget(label);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  column->addWidget(edit);
  return edit;
}

// The refusal: the first message names a language key.
QCoro::Task<> refused(const ApiResult& answer, QWidget* page) {
  // Without a message the general "islem_basarisiz" text is used. Await this task rather than
  // spawning it: the answer is a reference to a local of the calling coroutine, which stays alive
  // while that coroutine waits.
  const std::string key = answer.firstMessage();
  QString text = key.empty() ? l10n::text("islem_basarisiz") : AppLocalizations::of(qs(key));
  co_await Dialogs::messageDialog(text, DialogIcon::Warning, page);
}

}  // namespace

// ---- the receipt information --------------------------------------------------

UpdateChecks_CashRegisterInfoState::UpdateChecks_CashRegisterInfoState(Checks checks)
    : checks_(std::move(checks)) {
  setObjectName(QStringLiteral("receiptInfoPage"));
  const PopUp::ActionFrame f =
      PopUp::makeActionFrame(this, QStringLiteral("receiptInfo"), l10n::text("yazar_kasa_fis_bilgi_girisi"));
  connect(f.back, &QToolButton::clicked, this, [this] { finish(QVariant(false)); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "UpdateChecks_CashRegisterInfo.close"); });
  connect(f.ok, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(1), "UpdateChecks_CashRegisterInfo.ok"); });
  // f.body is a layout; the labels and inputs need the widget it is installed on as their parent.
  QWidget* body = f.body->parentWidget();
  serial_ = field(body, f.body, "receiptInfoSerial", "yazar_kasa_seri_no");
  receipt_ = field(body, f.body, "receiptInfoReceiptNo", "fis_no");
  z_ = field(body, f.body, "receiptInfoZNo", "fis_zno");
  f.body->addStretch(1);
  // The form starts from the check's stored values. Numbers are shown as they are, so a receipt
  // number of 0 appears as "0" and not as an empty field.
  serial_->setText(qs(checks_.cashRegisterSerialNo));
  receipt_->setText(QString::number(checks_.cashRegisterReceiptNo));
  z_->setText(QString::number(checks_.cashRegisterReceiptZNo));
}

QCoro::Task<> UpdateChecks_CashRegisterInfoState::_onItemTapped(int index) {
  selectedIndex = index;
  // Index 0 leaves without a request; any other index goes on to save.
  if (index == 0) {
    finish(QVariant(false));
    co_return;
  }
  const std::string path = fiscal_paths::updateChecksCashReceipt(
      checks_.id, receipt_->text().toStdString(), z_->text().toStdString(), serial_->text().toStdString());
  ApiResult answer = co_await RestApi().get(path, this);
  // Both conditions are needed: an answer that is ok() but has another status is treated as a
  // refusal. The numbers are remembered as integers, and toLongLong() yields 0 for an empty field.
  if (answer.status == 200 && answer.ok()) {
    // What was entered is the form's start the next time for this check.
    Cashier::rememberReceiptInfo(
        checks_.id, Cashier::ReceiptInfo{serial_->text().toStdString(), receipt_->text().toLongLong(),
                                         z_->text().toLongLong()});
    // The message is opened over this page, so the page finishes after the user has closed it.
    co_await Dialogs::messageDialog(QStringLiteral("Kaydedilmiştir"), DialogIcon::Info, this);
    finish(QVariant(true));
    co_return;
  }
  co_await refused(answer, this);
}

// ---- the e-invoice mail ----------------------------------------------------------

eInvoiceRecentState::eInvoiceRecentState(ChecksVendor order) : order_(std::move(order)) {
  setObjectName(QStringLiteral("eInvoiceRecentPage"));
  const PopUp::ActionFrame f =
      PopUp::makeActionFrame(this, QStringLiteral("eInvoice"), l10n::text("fatura_bilgisi"));
  // The frame's confirm button is reused as the send button; its click still arrives as index 1.
  f.ok->setText(l10n::text("gonder"));
  connect(f.back, &QToolButton::clicked, this, [this] { finish(QVariant(false)); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "eInvoiceRecent.close"); });
  connect(f.ok, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(1), "eInvoiceRecent.send"); });
  QWidget* body = f.body->parentWidget();
  auto* heading = new QLabel(QStringLiteral("Mail adresine fatura gönderilecek"), body);
  heading->setObjectName(QStringLiteral("eInvoiceHeading"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt;"));
  f.body->addWidget(heading);
  auto* number = new QLabel(QStringLiteral("Fatura No : ") + qs(order_.eInvoiceNo), body);
  number->setObjectName(QStringLiteral("eInvoiceNumber"));
  // Plain text keeps QLabel from interpreting characters such as "<" in the number as markup.
  number->setTextFormat(Qt::PlainText);
  f.body->addWidget(number);
  email_ = field(body, f.body, "eInvoiceEmail", "email");
  f.body->addStretch(1);
}

// The order's address is put in after the first frame, so the field is empty until then.
void eInvoiceRecentState::afterFirstFrame() {
  if (email_) email_->setText(qs(order_.email));
}

QCoro::Task<> eInvoiceRecentState::_onItemTapped(int index) {
  selectedIndex = index;
  if (index == 0) {
    finish(QVariant(false));
    co_return;
  }
  const std::optional<std::string> path =
      fiscal_paths::eInvoiceRecent(email_->text().toStdString(), order_.id);
  // No path means the address was rejected. The task ends before any request, and the page stays
  // open for a correction.
  if (!path) {
    co_await Dialogs::messageDialog(l10n::text("gecersiz_email"), DialogIcon::Warning, this);
    co_return;
  }
  ApiResult answer = co_await RestApi().get(*path, this);
  // Unlike the receipt form, this one accepts ok() without looking at the status.
  if (answer.ok()) {
    co_await Dialogs::messageDialog(QStringLiteral("Fatura gönderilmiştir"), DialogIcon::Info, this);
    finish(QVariant(true));
    co_return;
  }
  co_await refused(answer, this);
}
