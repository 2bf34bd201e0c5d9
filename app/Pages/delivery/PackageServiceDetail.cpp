#include "Pages/delivery/PackageServiceDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/TitleBar.h"
#include "Session/AppHelpers.h"
#include "localization/AppLocalizations.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"

namespace {

const QString kLabelStyle = QStringLiteral("color: #616161; font-size: 14pt;");
const QString kValueStyle = QStringLiteral("color: black; font-size: 18pt;");
const QString kHeadingStyle = QStringLiteral("color: #616161; font-size: 18pt; font-weight: bold;");

QLabel* plain(const QString& text, QWidget* parent, const QString& style) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setStyleSheet(style);
  l->setContentsMargins(5, 5, 5, 5);
  return l;
}

}  // namespace

std::string PackageServiceDetailState::phoneWithExtension(const Customers& customer) {
  return customer.phone + "," + customer.phoneExtension;
}

PackageServiceDetailState::PackageServiceDetailState(VendorOrderDetail d) : detail(std::move(d)) {
  setObjectName(QStringLiteral("packageServiceDetail"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  TitleBar bar = makeTitleBar(this, QStringLiteral("packageDetailBar"), QStringLiteral("packageDetailBack"),
                              QStringLiteral("packageDetailTitle"),
                              qs(detail.customer.name) + QLatin1Char(' ') + qs(detail.customer.surname));
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  page->addWidget(bar.bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* host = new QWidget(scroll);
  auto* grid = new QGridLayout(host);
  grid->setContentsMargins(5, 5, 5, 5);
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 5);
  grid->setColumnStretch(2, 2);
  const Customers& c = detail.customer;
  const CustomerAddress& a = detail.customerAddress;

  heading(grid, host, l10n::text("musteri"));
  line(grid, host, l10n::text("ad"), qs(c.name), QStringLiteral("detailName"));
  line(grid, host, l10n::text("soyad"), qs(c.surname), QStringLiteral("detailSurname"));

  // gsm: a button that dials it.
  grid->addWidget(plain(l10n::text("gsm"), host, kLabelStyle), row_, 0);
  auto* gsm = new QPushButton(qs(c.gsm), host);
  gsm->setObjectName(QStringLiteral("detailGsm"));
  gsm->setFlat(true);
  gsm->setStyleSheet(QStringLiteral("text-align: left; font-size: 18pt;"));
  connect(gsm, &QPushButton::clicked, this, [number = c.gsm] { Utulity::makingPhoneCall(number); });
  grid->addWidget(gsm, row_, 1);
  ++row_;

  // phone: a button that dials it with the extension, then the extension.
  grid->addWidget(plain(l10n::text("telefon"), host, kLabelStyle), row_, 0);
  auto* phone = new QPushButton(qs(c.phone), host);
  phone->setObjectName(QStringLiteral("detailPhone"));
  phone->setFlat(true);
  phone->setStyleSheet(QStringLiteral("text-align: left; font-size: 18pt;"));
  connect(phone, &QPushButton::clicked, this,
          [number = phoneWithExtension(c)] { Utulity::makingPhoneCall(number); });
  grid->addWidget(phone, row_, 1);
  QLabel* extension = plain(qs(c.phoneExtension), host, kValueStyle);
  extension->setObjectName(QStringLiteral("detailPhoneExtension"));
  grid->addWidget(extension, row_, 2);
  ++row_;

  line(grid, host, l10n::text("firma_unvani"), qs(c.title), QStringLiteral("detailTitle"));
  line(grid, host, l10n::text("eposta_adresi"), qs(c.email), QStringLiteral("detailEmail"));
  heading(grid, host, l10n::text("adres"));
  line(grid, host, l10n::text("adres_adi"), qs(a.name), QStringLiteral("detailAddressName"));
  line(grid, host, l10n::text("adres"), qs(a.address), QStringLiteral("detailAddress"));
  line(grid, host, l10n::text("adres_tarifi"), qs(a.addressDescription),
       QStringLiteral("detailAddressDescription"));
  heading(grid, host, l10n::text("not"));
  line(grid, host, l10n::text("notunuz"), qs(detail.paymentNote.value_or("")),
       QStringLiteral("detailPaymentNote"));
  line(grid, host, QStringLiteral("Ödeme İsteği"), qs(detail.paymentRequestTypeName.value_or("")),
       QStringLiteral("detailPaymentRequest"));
  line(grid, host, QStringLiteral("Entegrasyon Notu"), qs(detail.vendorNote.value_or("")),
       QStringLiteral("detailVendorNote"));
  grid->setRowStretch(row_, 1);
  scroll->setWidget(host);
  page->addWidget(scroll, 1);
}

void PackageServiceDetailState::heading(QGridLayout* grid, QWidget* host, const QString& text) {
  QLabel* l = plain(text, host, kHeadingStyle);
  l->setObjectName(QStringLiteral("detailHeading"));
  grid->addWidget(l, row_++, 0, 1, 3);
}

QWidget* PackageServiceDetailState::line(QGridLayout* grid, QWidget* host, const QString& label,
                                         const QString& value, const QString& name) {
  QLabel* l = plain(label, host, kLabelStyle);
  l->setObjectName(QStringLiteral("detailLabel"));
  grid->addWidget(l, row_, 0);
  QLabel* v = plain(value, host, kValueStyle);
  v->setObjectName(name);
  grid->addWidget(v, row_, 1, 1, 2);
  ++row_;
  return v;
}
