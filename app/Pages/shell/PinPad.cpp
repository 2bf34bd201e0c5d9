/*
 * Shows a digit pad and swaps the session's user once four digits match a servant user's PIN.
 * Digits travel one way: a key click calls KeyPad::press, which reads the current text through one
 * callback and hands the longer text to PinPad::onPinChanged through the other. PinPad alone holds
 * that text in pin_; the key pad and the read-only field only follow it. The branch name is on
 * screen from construction, and a logo downloaded after the first frame may replace it.
 */
#include "Pages/shell/PinPad.h"

#include <qcoro/qcoronetworkreply.h>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPushButton>
#include <QSvgWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "Data/MyHttpOverrides.h"
#include "Data/RestApi.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Sheets.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace {
constexpr Argb kBlue = 0xFF2196F3u;
constexpr Argb kBarColour = 0xFF673AB7u;

// Deletion is deferred because the awaiting coroutine can resume, and drop its reply, while the
// reply is still emitting its finished signal; a direct delete would destroy the sender inside its
// own signal.
struct LaterDeleter {
  void operator()(QObject* o) const {
    if (o) o->deleteLater();
  }
};

// The bytes of the image at `url`; nullopt when it cannot be fetched.
QCoro::Task<std::optional<QByteArray>> fetchImage(QUrl url) {
  QNetworkAccessManager* client = MyHttpOverrides::sharedClient();  // the program's one client
  std::unique_ptr<QNetworkReply, LaterDeleter> reply(client->get(QNetworkRequest(url)));
  co_await reply.get();
  if (reply->error() != QNetworkReply::NoError) co_return std::nullopt;
  co_return reply->readAll();
}
}  // namespace

// ---- KeyPad -------------------------------------------------------------------

KeyPad::KeyPad(std::function<QString()> text, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("keyPad"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(30, 0, 30, 0);
  rows->setSpacing(0);
  // -1 marks a blank place. The two in the last row keep 0 under 8.
  const int layout[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, 0, -1}};
  QFont digitFont = font();
  digitFont.setPointSize(25);
  digitFont.setBold(true);
  for (const auto& line : layout) {
    rows->addSpacing(20);
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    for (int place = 0; place < 3; ++place) {
      row->addStretch(1);
      const int d = line[place];
      if (d < 0) {
        // As wide as a key, so the stretches around it come out equal to those of the full rows.
        row->addSpacing(60);  // an empty place
      } else {
        auto* b = new QPushButton(QString::number(d), this);
        b->setObjectName(QStringLiteral("pinKey%1").arg(d));
        b->setFixedSize(60, 60);
        b->setFont(digitFont);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(buttonStyle::button(kBlue, kBlue, 0, 0, 0, 0, 6));
        // The digit is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, d] { press(d); });
        keys_[d] = b;
        row->addWidget(b);
      }
      row->addStretch(1);
    }
    rows->addLayout(row);
  }
}

// No copy of the text is kept here, so a PIN that onPinChanged clears is seen as empty by the next
// press. With "123" typed, pressing 4 passes on "1234"; a further digit is dropped while the text
// still has four characters.
void KeyPad::press(int digit) {
  const QString current = text_ ? text_() : QString();
  if (current.size() >= 4) return;
  const QString next = current + QString::number(digit);
  if (onChanged_) onChanged_(next);
}

// ---- PinPad -------------------------------------------------------------------

PinPad::PinPad(QWidget* parent) : Page(parent) {
  setObjectName(QStringLiteral("pinPad"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);

  // The top bar: the app's logo, no back button.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pinPadBar"));
  bar->setAutoFillBackground(true);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, toQColor(kBarColour));
  bar->setPalette(barPalette);
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  auto* appLogo = new QSvgWidget(bar);
  appLogo->setObjectName(QStringLiteral("pinPadAppLogo"));
  const QString logoPath = AppLocalizations::assetRoot() + QStringLiteral("/svg/kestrunpos_white.svg");
  // Without the file the widget stays blank but keeps its fixed size, so the bar looks the same
  // otherwise.
  if (QFile::exists(logoPath)) appLogo->load(logoPath);
  appLogo->setFixedSize(100, 40);
  barRow->addStretch(1);
  barRow->addWidget(appLogo);
  barRow->addStretch(1);
  page->addWidget(bar);

  auto* centre = new QHBoxLayout();
  auto* columnBox = new QWidget(this);
  columnBox->setFixedWidth(360);
  auto* column = new QVBoxLayout(columnBox);
  column->addStretch(1);

  branch_ = new QLabel(columnBox);
  branch_->setObjectName(QStringLiteral("pinPadBranch"));
  // The name is data from the session; plain text keeps any markup characters in it from being
  // interpreted.
  branch_->setTextFormat(Qt::PlainText);
  branch_->setAlignment(Qt::AlignCenter);
  branch_->setFont(fontB.font(branch_->font()));
  branch_->setText(QString::fromStdString(session().user().branch.name));
  column->addWidget(branch_);

  field_ = new QLineEdit(columnBox);
  field_->setObjectName(QStringLiteral("pinField"));
  // Read-only and without focus, the field takes no keyboard input, so it cannot drift from pin_.
  field_->setReadOnly(true);
  field_->setFocusPolicy(Qt::NoFocus);
  field_->setEchoMode(QLineEdit::Password);
  field_->setAlignment(Qt::AlignCenter);
  field_->setPlaceholderText(QStringLiteral("PIN"));
  field_->setFrame(false);
  field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; "
                                       "lineedit-password-character: 8226; font-size: %1pt; }")
                            .arg(2 * fontB.size));
  column->addWidget(field_);

  // Says why four digits were cleared: the PIN is nobody's.
  message_ = new QLabel(columnBox);
  message_->setObjectName(QStringLiteral("pinMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setStyleSheet(sheet::errorText());
  message_->hide();
  column->addWidget(message_);

  keyPad_ = new KeyPad([this] { return pin_; }, [this](const QString& t) { onPinChanged(t); }, columnBox);
  column->addWidget(keyPad_);
  column->addStretch(1);

  centre->addStretch(1);
  centre->addWidget(columnBox);
  centre->addStretch(1);
  page->addLayout(centre, 1);
}

PinPad::~PinPad() = default;

QString PinPad::branchLogoUrl() {
  // An empty address is the signal to afterFirstFrame that there is nothing to download.
  if (session().user().branch.branchLogo.empty()) return {};
  // The file name comes from the back office: it goes into the path encoded.
  return QString::fromStdString(storageBaseUrl()) + QStringLiteral("/img/branch/") +
         QString::number(session().user().user.branchID) + QStringLiteral("/logo/") +
         QString::fromUtf8(
             QUrl::toPercentEncoding(QString::fromStdString(session().user().branch.branchLogo)));
}

void PinPad::afterFirstFrame() {
  if (!branchLogoUrl().isEmpty()) ui::spawn(this, loadBranchLogo(), "PinPad.loadBranchLogo");
}

QCoro::Task<> PinPad::loadBranchLogo() {
  // The download runs to its end; the page's wait for it ends with the page.
  QCoro::Task<std::optional<QByteArray>> fetch = fetchImage(QUrl(branchLogoUrl()));
  const std::optional<QByteArray> bytes = co_await ui::owned(this, std::move(fetch));
  QPixmap logo;
  // A failed download and bytes that are no readable image end the same way.
  if (!bytes || !logo.loadFromData(*bytes)) co_return;  // the name stays
  // Scales down only, to the column's width: an image of 720 × 200 becomes 360 × 100, while one
  // 200 wide keeps its size. Setting the pixmap replaces the label's text.
  branch_->setPixmap(logo.scaledToWidth(std::min(360, logo.width()), Qt::SmoothTransformation));
}

void PinPad::onPinChanged(const QString& text) {
  pin_ = text;
  field_->setText(text);
  // The test for empty text keeps the error up until the first digit of the next try.
  if (!text.isEmpty()) message_->hide();
  if (text.size() < 4) return;
  const std::string typed = text.toStdString();
  // The first match wins, so with duplicate PINs the order of the list decides. A user with an
  // empty PIN cannot match, since the typed text has at least four characters here.
  for (const AuthenticatedUser& candidate : session().servantUsers()) {
    if (candidate.user.pin != typed) continue;
    AuthenticatedUser chosen = candidate;  // the list keeps its content for the next switch
    session().setUser(std::move(chosen));
    // Read back from the session because `chosen` has been moved from. The user must therefore be
    // set first, or the credential would be the previous user's.
    session().setUserCredentials(session().user().user.sessionID);
    // pin_ keeps its four digits on this path, so key presses that arrive while the page closes
    // are ignored by KeyPad::press.
    finish(true);
    return;
  }
  // Both are cleared by hand: the field has no signal connected back to onPinChanged, so clearing
  // it alone would leave pin_ full and the keys dead.
  pin_.clear();
  field_->clear();
  message_->setText(l10n::text("pin_hatali"));
  message_->show();
}
