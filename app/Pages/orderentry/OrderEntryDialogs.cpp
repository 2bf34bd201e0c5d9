/*
 * Builds the price and search dialogs of the order entry as pages pushed over a context widget.
 * Each function returns at once when the context has no navigator; otherwise its coroutine goes on
 * when the dialog closes. Results do not come back as return values but through the caller's
 * callbacks: `apply` judges a price when it is confirmed, `changed` hears of search text as it is
 * typed.
 */
#include "Pages/orderentry/OrderEntryDialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace OrderEntryDialogs {

namespace {

// Common frame of the dialogs here: a styled page with an empty column that the functions fill.
// Widgets added to the column become children of the box and are deleted with it.
class DialogBox final : public Page {
  Q_OBJECT
 public:
  explicit DialogBox(bool dismissible) {
    setKind(Kind::Dialog);
    setBarrierDismissible(dismissible);
    setObjectName(QStringLiteral("orderEntryDialog"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(sheet::surface(QStringLiteral("#orderEntryDialog")));
    column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
  }
  QVBoxLayout* column;
};

// Takes a colour name such as "black" or a hex value such as "#388e3c", as QColor reads both. The
// button has no parent until the caller adds it to a layout.
QPushButton* button(const QString& text, const char* colour, const QString& name) {
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  b->setStyleSheet(sheet::roundButton(QColor(QLatin1String(colour)), 6, 8, 20));
  return b;
}

// "dalvoth_pos" titled notice with "fiyati_dogru_gir" and a "kapat" button.
QCoro::Task<> wrongPriceNotice(QWidget* context) {
  Navigator* nav = Navigator::of(context);
  if (!nav) co_return;
  auto* box = new DialogBox(false);
  auto* title = new QLabel(l10n::text("dalvoth_pos"));
  title->setObjectName(QStringLiteral("noticeTitle"));
  title->setStyleSheet(sheet::bold());
  box->column->addWidget(title);
  auto* text = new QLabel(l10n::text("fiyati_dogru_gir"));
  text->setObjectName(QStringLiteral("noticeText"));
  box->column->addWidget(text);
  QPushButton* close = button(l10n::text("kapat"), "black", QStringLiteral("noticeClose"));
  QObject::connect(close, &QPushButton::clicked, box, [box] { box->back(); });
  box->column->addWidget(close, 0, Qt::AlignRight);
  co_await nav->push(context, box);
}

// Passes the typed text to `apply` and closes the box only when the price was applied. The other
// outcomes show a notice over the box, which stays open with its text for another try. `field` is
// a child of the box, so the null check on the box has to come before the field is read.
QCoro::Task<> onPriceOk(QPointer<DialogBox> box, QLineEdit* field,
                        std::function<OrderEntry::PriceOutcome(std::string)> apply) {
  if (!box) co_return;
  const OrderEntry::PriceOutcome outcome = apply(field->text().toStdString());
  switch (outcome) {
    case OrderEntry::PriceOutcome::Applied:
      box->finish(true);
      break;
    case OrderEntry::PriceOutcome::TooLow:
      co_await Dialogs::messageDialog(l10n::text("Urun_Fiyati_listenin_altinda_olamaz"), DialogIcon::Info,
                                      box);
      break;
    case OrderEntry::PriceOutcome::NotANumber:
      co_await wrongPriceNotice(box);
      break;
  }
}

// The available size leaves out areas such as a task bar; 1024 x 768 stands in when there is no
// screen.
QSize screenSize() {
  if (auto* s = QGuiApplication::primaryScreen()) return s->availableGeometry().size();
  return {1024, 768};
}

}  // namespace

QCoro::Task<> priceDialog(QWidget* context, std::string productName,
                          std::function<OrderEntry::PriceOutcome(std::string text)> apply) {
  Navigator* nav = Navigator::of(context);
  if (!nav) co_return;
  auto* box = new DialogBox(false);
  const QSize screen = screenSize();
  // Half the screen each way: 1920 x 1080 gives at least 960 x 540, the fallback size 512 x 384.
  box->setMinimumSize(screen.width() / 2, screen.height() / 2);
  auto* title =
      new QLabel(l10n::text("fiyat_degistir") + QStringLiteral("\n") + QString::fromStdString(productName));
  title->setObjectName(QStringLiteral("priceTitle"));
  // Without this a product name containing something like "<b>" could be taken as rich text and
  // lose characters.
  title->setTextFormat(Qt::PlainText);
  title->setStyleSheet(sheet::bold());
  box->column->addWidget(title);
  auto* note = new QLineEdit();
  note->setObjectName(QStringLiteral("priceNote"));
  note->setPlaceholderText(l10n::text("notunuz"));
  box->column->addWidget(note);
  auto* price = new QLineEdit();
  price->setObjectName(QStringLiteral("priceField"));
  price->setPlaceholderText(l10n::text("urun_birim_fiyat"));
  // Limits the characters, not the form: "1,2.3" and an empty text both pass, so `apply` still has
  // to decide whether it is a number.
  price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), price));
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  box->column->addWidget(price);
  box->column->addStretch(1);
  auto* buttons = new QHBoxLayout();
  QPushButton* close = button(l10n::text("kapat"), "black", QStringLiteral("priceClose"));
  QPushButton* ok = button(l10n::text("tamam"), "#388e3c", QStringLiteral("priceOk"));
  buttons->addStretch(1);
  buttons->addWidget(close);
  buttons->addWidget(ok);
  box->column->addLayout(buttons);
  QObject::connect(close, &QPushButton::clicked, box, [box] { box->back(); });
  QObject::connect(ok, &QPushButton::clicked, box, [box, price, apply] {
    ui::spawn(box, onPriceOk(box, price, apply), "OrderEntryDialogs.onPriceOk");
  });
  // Enter does the same as the ok button. The line edit sends this signal only for text its
  // validator accepts, which includes an empty field.
  QObject::connect(price, &QLineEdit::returnPressed, box, [box, price, apply] {
    ui::spawn(box, onPriceOk(box, price, apply), "OrderEntryDialogs.onPriceOk");
  });
  // The push is started first and awaited last, because awaiting it at once would hold back
  // setFocus() until the dialog had closed.
  PageFuture f = nav->push(context, box);
  price->setFocus();
  co_await f;
}

// Reports text changes while the dialog is open, so closing it by button or barrier neither
// confirms nor undoes anything.
QCoro::Task<> searchDialog(QWidget* context, QString text, std::function<void(const QString&)> changed) {
  Navigator* nav = Navigator::of(context);
  if (!nav) co_return;
  auto* box = new DialogBox(true);
  // The starting text is set before the signal is connected, so `changed` is not called for it.
  auto* field = new QLineEdit(text);
  field->setObjectName(QStringLiteral("searchField"));
  field->setPlaceholderText(l10n::text("ara"));
  field->setMinimumWidth(320);
  field->setStyleSheet(sheet::field(Qt::gray, 4, 6));
  box->column->addWidget(field);
  QPushButton* close = button(l10n::text("kapat"), "black", QStringLiteral("searchClose"));
  box->column->addWidget(close, 0, Qt::AlignRight);
  QObject::connect(field, &QLineEdit::textChanged, box, [changed](const QString& t) {
    // `changed` may be empty, and calling an empty std::function would throw.
    if (changed) changed(t);
  });
  QObject::connect(close, &QPushButton::clicked, box, [box] { box->back(); });
  PageFuture f = nav->push(context, box);
  field->setFocus();
  co_await f;
}

}  // namespace OrderEntryDialogs

#include "OrderEntryDialogs.moc"
