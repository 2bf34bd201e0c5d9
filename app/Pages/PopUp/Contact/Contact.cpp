/*
 * Lays out the contact page once, in the constructor, as rows built by addLine(), each with an
 * icon button and a text button that carry their own actions. An action either passes a number or
 * address to the phone or browser helpers, or goes through copy(), which fills the clipboard and
 * shows a notice. Texts come from the ContactData given to the page, except for the company code,
 * which is read from the session's user on each tap.
 */
#include "Pages/PopUp/Contact/Contact.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/Router.h"
#include "Session/Globals.h"
#include "Utulity/AppHelpers.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

const QColor kPurple{0x9C, 0x27, 0xB0};

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kDivider)));
  return line;
}

// sizeAbove is added to the base font's size: with a base of 14, the company heading's 10 gives 24
// points and the bank heading's 5 gives 19. The stylesheet sets colours only, so the size and
// weight given through setFont() stay in force.
QLabel* heading(const QString& text, const QString& name, double sizeAbove, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(palette::css(kPurple)));
  QFont f = l->font();
  f.setPointSizeF(fontB.size + sizeAbove);
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

const ContactData& ContactData::deployment() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The values bind to the fields by position, so their order must follow the struct. Phone
  // and IBAN come in pairs, spaced for display and unspaced for use.
  static const ContactData data{
      "Kestrun Yazılım Teknolojileri A.Ş.",
      "0850 000 00 00",
      "08500000000",
      "destek@kestrun.example",
      "https://www.kestrunpos.example",
      "www.kestrunpos.example",
      "https://www.kestrun.example",
      "www.kestrun.example",
      "Örnek Mah. Teknoloji Cad. No: 1",
      "Ataşehir / İstanbul",
      "https://maps.google.com/?q=Kestrun+Yaz%C4%B1l%C4%B1m",
      "TR00 0000 0000 0000 0000 0000 00",
      "TR000000000000000000000000",
  };
  return data;
}

ContactState::ContactState(const ContactData& data) : data_(data) {
  setObjectName(QStringLiteral("contactPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("contactBar"), QStringLiteral("İletişim"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("contactBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The #contactBody selector limits the background image to the scroll area itself; the
  // transparent inner widget lets it show through.
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea#contactBody { background: white; border-image: url(%1) 0 0 0 0 stretch stretch; }")
          .arg(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg")));
  auto* inner = new QWidget(scroll);
  inner->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* content = new QVBoxLayout(inner);
  content->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  content->addWidget(heading(qs(data_.company), QStringLiteral("contactCompany"), 10, inner));
  content->addWidget(divider(inner));

  auto* block = new QWidget(inner);
  block->setObjectName(QStringLiteral("contactBlock"));
  block->setFixedWidth(370);
  auto* lines = new QVBoxLayout(block);
  lines->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  const ContactData& d = data_;
  // Although d is a reference, capturing it by value copies the whole ContactData, so these
  // actions do not rely on the page's members. The copy actions further down capture this instead,
  // because copy() is a member.
  auto call = [d] { Utulity::makingPhoneCall(d.phoneDialled); };
  auto mail = [d] { Router::current().openBrowser("mailto:" + d.email); };
  auto product = [d] { Router::current().openBrowser(d.productUrl); };
  auto company = [d] { Router::current().openBrowser(d.companyUrl); };
  auto map = [d] { Router::current().openBrowser(d.mapUrl); };
  addLine(block, QStringLiteral("contactPhone"), Icon::Phone, qs(d.phoneShown), call, call);
  addLine(block, QStringLiteral("contactMail"), Icon::MailOutline, qs(d.email), mail, mail);
  addLine(block, QStringLiteral("contactProductSite"), Icon::Link, qs(d.productHost), product,
          product);
  addLine(block, QStringLiteral("contactCompanySite"), Icon::Link, qs(d.companyHost), company,
          company);
  // Both address lines open the map, from the icon as from the text.
  addLine(block, QStringLiteral("contactAddress1"), Icon::PinDrop, qs(d.addressLine1), map, map);
  addLine(block, QStringLiteral("contactAddress2"), std::nullopt, qs(d.addressLine2), map, map);
  lines->addWidget(heading(QStringLiteral("Eft Hesap Bilgileri"), QStringLiteral("contactBankHeading"), 5, block));
  lines->addWidget(divider(block));
  auto iban = [this] { copy(qs(data_.ibanCopied), kIbanCopied); };
  addLine(block, QStringLiteral("contactIban"), Icon::Payments, qs(d.ibanShown), iban, iban);
  // Icon and text copy the same company name but show different notices, which is why addLine()
  // takes two separate actions.
  addLine(
      block, QStringLiteral("contactHolder"), Icon::Business, qs(d.company),
      [this] { copy(qs(data_.company), kHolderIconCopied); }, [this] { copy(qs(data_.company), kHolderTextCopied); });
  // The company code of whoever is logged in at the moment of the tap.
  auto code = [this] { copy(QString::number(userrole.user.companyID), kCompanyCodeCopied); };
  // The row displays a hint rather than the code; the number itself goes only to the clipboard.
  addLine(block, QStringLiteral("contactCompanyCode"), Icon::Info,
          QString::fromUtf8(kCompanyCodeHint), code, code);
  content->addWidget(block, 0, Qt::AlignHCenter);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
}

// Appends one row, so the rows appear in call order. The name is a stem: "contactPhone" yields
// "contactPhoneIcon" and "contactPhoneText".
void ContactState::addLine(QWidget* block, const QString& name, std::optional<Icon> icon, const QString& text,
                           std::function<void()> onIcon, std::function<void()> onText) {
  auto* row = new QHBoxLayout();
  auto* iconButton = new QToolButton(block);
  iconButton->setObjectName(name + QStringLiteral("Icon"));
  iconButton->setAutoRaise(true);
  iconButton->setFixedSize(44, 44);
  // Without an icon the button is still there at its fixed 44px width, which keeps the second
  // address line aligned with the first and leaves the blank area clickable.
  if (icon) icons::set(iconButton, *icon, 28, kPurple);
  connect(iconButton, &QToolButton::clicked, this, [onIcon] { onIcon(); });
  auto* textButton = new QPushButton(text, block);
  textButton->setObjectName(name + QStringLiteral("Text"));
  textButton->setFlat(true);
  textButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: %1; padding: 6px; }")
                                .arg(palette::css(palette::kText)));
  connect(textButton, &QPushButton::clicked, this, [onText] { onText(); });
  row->addWidget(iconButton);
  row->addWidget(textButton, 1);
  // The cast is unchecked, so block must already have a QVBoxLayout when this is called.
  static_cast<QVBoxLayout*>(block->layout())->addLayout(row);
}

void ContactState::copy(const QString& text, const char* notice) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  // The dialog runs as a spawned task, so the click handler returns without waiting for the user
  // to close it. The notices are decoded as UTF-8, so they have to be stored that way.
  ui::spawn(this, Dialogs::messageDialog(QString::fromUtf8(notice), DialogIcon::Success, this), "Contact.copy");
}
