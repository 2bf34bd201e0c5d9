/*
 * Turns a deployment's contact settings into a page of tappable lines. deployment() reads the
 * settings from environment variables and fromSettings() trims them and derives the forms to show,
 * dial and copy. The constructor then draws a line for each datum that is not empty, through
 * addLine(). A tap either hands a link or number to Utulity or puts a text on the clipboard
 * through copy(), which also shows a notice. The page is built once from its own copy of the data,
 * so later changes to the settings do not reach it.
 */
#include "Pages/shell/Contact.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Shared by the headings and the line icons.
const QColor kPurple{0x9C, 0x27, 0xB0};

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kDivider)));
  return line;
}

// sizeAbove is added to the app's base font size in points: 10 for the company name, 5 for the
// bank heading.
QLabel* heading(const QString& text, const QString& name, double sizeAbove, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // The company name comes from the settings; as plain text, any markup in it is shown literally
  // instead of being interpreted.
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

namespace {
// Goes through QString so that Unicode white space is stripped too, not just ASCII blanks.
std::string trimmed(std::string text) {
  return QString::fromStdString(text).trimmed().toStdString();
}
}  // namespace

// Keeps the digits, and a "+" only while nothing has been kept before it: "+90 (1) 23" gives
// "+90123", "0+1" gives "01". Working byte by byte is enough, because no byte of a multi-byte
// UTF-8 character equals a digit or "+". A text without either gives an empty string, which hides
// the phone line.
std::string ContactData::dialled(const std::string& phone) {
  std::string out;
  for (char c : trimmed(phone))
    if ((c >= '0' && c <= '9') || (c == '+' && out.empty())) out += c;
  return out;
}

// The short text shown for a web link. When no host can be parsed, the trimmed input is returned,
// so a link that is set still has something to show.
std::string ContactData::hostOf(const std::string& url) {
  QUrl u(QString::fromStdString(trimmed(url)));
  // Without a scheme QUrl takes "name/page" as a path and finds no host; with the prefix the host
  // is "name". The prefix serves only this parse, and the link that gets opened stays as it was
  // set.
  if (u.scheme().isEmpty()) u = QUrl(QStringLiteral("https://") + QString::fromStdString(trimmed(url)));
  const QString host = u.host();
  return host.isEmpty() ? trimmed(url) : host.toStdString();
}

// The form that is copied: no white space, upper case.
std::string ContactData::ibanPlain(const std::string& iban) {
  QString plain = QString::fromStdString(iban);
  plain.remove(QRegularExpression(QStringLiteral("\\s")));
  return plain.toUpper().toStdString();
}

// Normalises first, so the input may already hold blanks in any places. The last group takes what
// is left: "tr12 34567" becomes "TR12 3456 7". An empty input makes no groups and gives an empty
// string.
std::string ContactData::ibanGrouped(const std::string& iban) {
  const QString plain = QString::fromStdString(ibanPlain(iban));
  QStringList groups;
  for (qsizetype i = 0; i < plain.size(); i += 4) groups << plain.mid(i, 4);
  return groups.join(QLatin1Char(' ')).toStdString();
}

// The lookup is passed in, so the values can come from any source. Each value is trimmed before
// use, so a setting made only of blanks counts as unset and its line is hidden.
ContactData ContactData::fromSettings(const std::function<std::string(const char*)>& setting) {
  auto get = [&](const char* name) { return trimmed(setting(name)); };
  ContactData d;
  d.company = get(kCompany);
  d.phoneShown = get(kPhone);
  d.phoneDialled = dialled(d.phoneShown);
  d.email = get(kEmail);
  d.productUrl = get(kProductUrl);
  d.productHost = d.productUrl.empty() ? std::string() : hostOf(d.productUrl);
  d.companyUrl = get(kCompanyUrl);
  d.companyHost = d.companyUrl.empty() ? std::string() : hostOf(d.companyUrl);
  d.addressLine1 = get(kAddress1);
  d.addressLine2 = get(kAddress2);
  d.mapUrl = get(kMapUrl);
  d.ibanCopied = ibanPlain(get(kIban));
  d.ibanShown = ibanGrouped(d.ibanCopied);
  return d;
}

// An environment variable that is not set reads as an empty string, which the page treats as "hide
// this line".
ContactData ContactData::deployment() {
  return fromSettings([](const char* name) { return qEnvironmentVariable(name).toStdString(); });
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
  // The selector names this one widget; an unqualified rule would pass the background and image on
  // to its children as well.
  scroll->setStyleSheet(
      QStringLiteral(
          "QScrollArea#contactBody { background: white; border-image: url(%1) 0 0 0 0 stretch stretch; }")
          .arg(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg")));
  auto* inner = new QWidget(scroll);
  // Lets the picture set on contactBody show through behind the lines.
  inner->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* content = new QVBoxLayout(inner);
  content->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  if (!data_.company.empty()) {
    content->addWidget(heading(qs(data_.company), QStringLiteral("contactCompany"), 10, inner));
    content->addWidget(divider(inner));
  }

  // The fixed width lets the block be centred as a whole while its lines stay left-aligned, so the
  // icons form one column.
  auto* block = new QWidget(inner);
  block->setObjectName(QStringLiteral("contactBlock"));
  block->setFixedWidth(370);
  auto* lines = new QVBoxLayout(block);
  lines->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  const ContactData& d = data_;
  // Although d is a reference, [d] copies the whole ContactData into each handler. The phone line
  // is shown by the dialled form, not the shown one, so a text with nothing to dial gives no line.
  auto call = [d] { Utulity::makingPhoneCall(d.phoneDialled); };
  auto mail = [d] { Utulity::openBrowser("mailto:" + d.email); };
  auto product = [d] { Utulity::openBrowser(d.productUrl); };
  auto company = [d] { Utulity::openBrowser(d.companyUrl); };
  auto map = [d] { Utulity::openBrowser(d.mapUrl); };
  // A datum that the deployment does not set hides its line.
  if (!d.phoneDialled.empty())
    addLine(block, QStringLiteral("contactPhone"), Icon::Phone, qs(d.phoneShown), call, call);
  if (!d.email.empty())
    addLine(block, QStringLiteral("contactMail"), Icon::MailOutline, qs(d.email), mail, mail);
  if (!d.productUrl.empty())
    addLine(block, QStringLiteral("contactProductSite"), Icon::Link, qs(d.productHost), product, product);
  if (!d.companyUrl.empty())
    addLine(block, QStringLiteral("contactCompanySite"), Icon::Link, qs(d.companyHost), company, company);
  // Both address lines open the map, from the icon as from the text; without
  // a map link they are plain text.
  const std::function<void()> openMap =
      d.mapUrl.empty() ? std::function<void()>() : std::function<void()>(map);
  // Without a map link openMap is an empty function, and addLine() then disables both buttons.
  if (!d.addressLine1.empty())
    addLine(block, QStringLiteral("contactAddress1"), Icon::PinDrop, qs(d.addressLine1), openMap, openMap);
  // No icon here, as the pin stands on the first address line. The empty icon button still takes
  // its width, so both texts line up, and it opens the map too.
  if (!d.addressLine2.empty())
    addLine(block, QStringLiteral("contactAddress2"), std::nullopt, qs(d.addressLine2), openMap, openMap);
  // The bank block needs the account: the IBAN.
  if (!d.ibanCopied.empty()) {
    lines->addWidget(
        heading(QStringLiteral("Eft Hesap Bilgileri"), QStringLiteral("contactBankHeading"), 5, block));
    lines->addWidget(divider(block));
    // The line shows the grouped IBAN, but the clipboard gets the one without blanks.
    auto iban = [this] { copy(qs(data_.ibanCopied), kIbanCopied); };
    addLine(block, QStringLiteral("contactIban"), Icon::Payments, qs(d.ibanShown), iban, iban);
    if (!d.company.empty())
      addLine(
          block, QStringLiteral("contactHolder"), Icon::Business, qs(d.company),
          [this] { copy(qs(data_.company), kHolderIconCopied); },
          [this] { copy(qs(data_.company), kHolderTextCopied); });
    // The company code of whoever is logged in at the moment of the tap.
    auto code = [this] { copy(QString::number(session().user().user.companyID), kCompanyCodeCopied); };
    // The line shows a fixed hint; the code itself appears only in the copied text.
    addLine(block, QStringLiteral("contactCompanyCode"), Icon::Info, QString::fromUtf8(kCompanyCodeHint),
            code, code);
  }
  // The count covers only this block. The company name stands above it and a map link alone draws
  // no line, so neither of them keeps this notice away.
  if (lines->count() == 0) {  // nothing set: say so rather than show a blank page
    auto* none = new QLabel(AppLocalizations::of(QStringLiteral("kayit_bulunamadi")), block);
    none->setObjectName(QStringLiteral("contactNone"));
    none->setAlignment(Qt::AlignCenter);
    lines->addWidget(none);
  }
  content->addWidget(block, 0, Qt::AlignHCenter);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
}

// Adds one row, an icon button and a text button, named after `name` plus "Icon" and "Text". An
// empty onIcon or onText leaves that button visible but disabled. The block must already have a
// QVBoxLayout, because the cast at the end does not check the type.
void ContactState::addLine(QWidget* block, const QString& name, std::optional<Icon> icon, const QString& text,
                           std::function<void()> onIcon, std::function<void()> onText) {
  auto* row = new QHBoxLayout();
  auto* iconButton = new QToolButton(block);
  iconButton->setObjectName(name + QStringLiteral("Icon"));
  iconButton->setAutoRaise(true);
  iconButton->setFixedSize(44, 44);
  if (icon) icons::set(iconButton, *icon, 28, kPurple);
  // The handler is captured by value, since the parameter is gone by the time of a tap.
  if (onIcon)
    connect(iconButton, &QToolButton::clicked, this, [onIcon] { onIcon(); });
  else
    iconButton->setEnabled(false);
  auto* textButton = new QPushButton(text, block);
  textButton->setObjectName(name + QStringLiteral("Text"));
  textButton->setFlat(true);
  textButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: %1; padding: 6px; }")
                                .arg(palette::css(palette::kText)));
  if (onText)
    connect(textButton, &QPushButton::clicked, this, [onText] { onText(); });
  else
    textButton->setEnabled(false);
  row->addWidget(iconButton);
  row->addWidget(textButton, 1);
  static_cast<QVBoxLayout*>(block->layout())->addLayout(row);
}

// `notice` is UTF-8 text. This is a plain function that cannot await the dialog, so ui::spawn
// takes it over.
void ContactState::copy(const QString& text, const char* notice) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  ui::spawn(this, Dialogs::messageDialog(QString::fromUtf8(notice), DialogIcon::Success, this),
            "Contact.copy");
}
