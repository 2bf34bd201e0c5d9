/*
 * Paints a nearly opaque white cover with a centred logo and name, and keeps the session's splash
 * flag in step with its own life. The constructor raises the flag; dispose() lowers it on a normal
 * close, and the destructor does so when the page was never closed. A press followed by a release
 * asks the page to go back, unless the user's type forbids it.
 */
#include "Pages/shell/SplashPage.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"

SplashPage::SplashPage(QWidget* parent) : Page(parent) {
  setObjectName(QStringLiteral("splashPage"));
  session().setIsSplashShown(true);
  // The page paints its own translucent white; the Home page shows through.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);

  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  const QString iconPath = AppLocalizations::assetRoot() + QStringLiteral("/svg/AppIcon.svg");
  auto* logo = new QSvgWidget(this);
  logo->setObjectName(QStringLiteral("splashLogo"));
  if (QFile::exists(iconPath)) logo->load(iconPath);
  logo->setFixedSize(200, 200);
  // Logo and name let the mouse through, so a tap on them reaches the page's own handlers.
  logo->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* name = new QLabel(QStringLiteral("Kestrun POS"), this);
  name->setObjectName(QStringLiteral("splashName"));
  name->setTextFormat(Qt::PlainText);
  // Adding 0.5 before the cast rounds the alpha: 0.87 * 255 is 221.85, which gives 222.
  TextStyle style{QColor(0, 0, 0, static_cast<int>(0.87 * 255 + 0.5)), double(nameFontSize()), true};
  name->setFont(style.font(name->font()));
  QPalette pal = name->palette();
  pal.setColor(QPalette::WindowText, style.color);
  name->setPalette(pal);
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(name, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

SplashPage::~SplashPage() {
  // Removed with the pages below it without being closed: the flag follows.
  if (!isClosed()) session().setIsSplashShown(false);
}

// The base size loses its fraction before the addition, so 14.6 gives 34.
int SplashPage::nameFontSize() {
  return static_cast<int>(fontB.size) + 20;
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(255, 255, 255, static_cast<int>(0.95 * 255 + 0.5)));
}

void SplashPage::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  e->accept();
}

void SplashPage::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // A release counts only after a press on this page, not when the press happened elsewhere.
  if (!pressed_) return;
  pressed_ = false;
  qInfo().noquote() << QStringLiteral("userType: ") + QString::number(session().user().user.userType);
  if (session().user().user.userType != 3) back();
}

void SplashPage::dispose() {
  session().setIsSplashShown(false);
}
