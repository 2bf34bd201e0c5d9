/*
 * Edits a delivery's note, discount, time and payment type, and answers with the changed
 * parameter. The constructor builds the controls from the session's tags and payment types, then
 * afterFirstFrame fills in the stored note and time. A payment tap and removeScheduled write into
 * parameter_ at once, while the note, discount and picked time wait in the page until confirm has
 * checked them. confirm rebuilds the note from the selected tags and the free text, then finishes
 * the page. Tag button i stands for session tag i throughout, so that list must keep its order
 * while the page is open.
 */
#include "Pages/delivery/DeliveryNote.h"

#include <QDate>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Data/DiscountRight.h"
#include "Data/Money.h"
#include "Models/Parameters.h"
#include "Pages/widgets/ActionFrame.h"
#include "Session/Session.h"
#include "Utulity/ColorHex.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace deliverynote {

// Types with these four ids get no button. If a stored parameter already carries one of them, it
// stays chosen without a visible check mark until another type is tapped.
bool offered(std::int64_t id) {
  return id != 9 && id != 10 && id != 11 && id != 14;
}

// Joins the selected tags in list order, not in the order of the taps, each with a leading space:
// " Zil Acele". withoutTagText relies on that space to find the pieces again. No selection gives
// an empty text, which compose takes as "no prefix".
std::string tagText(const std::vector<DeliveryTag>& tags) {
  std::string out;
  for (const DeliveryTag& t : tags)
    if (t.selected) out += " " + t.tag;
  return out;
}

// Takes off the prefix that compose put before the free text, so that confirm can put a new one
// there. It walks over tag pieces from the start of the note and cuts only if " - " follows them:
// " Zil Acele - kapıda" gives "kapıda", while " Zil" alone or "kapıda" comes back unchanged. All
// tags count here, selected or not, because the selection may have changed since the note was
// written.
std::string withoutTagText(const std::string& note, const std::vector<DeliveryTag>& tags) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t best = 0;
    for (const DeliveryTag& t : tags) {
      // An empty tag would make a piece of one space and match any space at this position.
      if (t.tag.empty()) continue;
      const std::string piece = " " + t.tag;
      // The longest match wins: with the tags "Acele" and "Acele et", taking the shorter one from
      // " Acele et - x" would stop at " et" and leave the whole prefix in place.
      if (note.compare(pos, piece.size(), piece) == 0 && piece.size() > best) best = piece.size();
    }
    if (best == 0) break;
    pos += best;
  }
  static const std::string kJoin = " - ";
  if (pos == 0 || note.compare(pos, kJoin.size(), kJoin) != 0) return note;
  return note.substr(pos + kJoin.size());
}

// The join is written even when the free text is empty, giving " Zil - "; withoutTagText needs it
// to recognise the prefix and then returns an empty text.
std::string compose(const std::string& tagText, const std::string& freeNote) {
  return tagText.empty() ? freeNote : tagText + " - " + freeNote;
}

}  // namespace deliverynote

namespace PopUp {

namespace {

QString cssColour(Argb c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(argbRed(c))
      .arg(argbGreen(c))
      .arg(argbBlue(c))
      .arg(argbAlpha(c));
}

// The time picker: a time field starting at `start` and "tamam"; nothing for
// "kapat" or a tap outside.
class TimePicker final : public Page {
 public:
  explicit TimePicker(QTime start) {
    setObjectName(QStringLiteral("timePicker"));
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    // A QWidget subclass paints a style sheet background only with this attribute or a paintEvent
    // of its own. The `Page` selector below keeps the white box and its corners off the child
    // controls.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Page { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    auto* edit = new QTimeEdit(start, this);
    edit->setObjectName(QStringLiteral("timePickerEdit"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(fontB.size + 10));
    auto* row = new QHBoxLayout();
    auto* cancel = new QPushButton(l10n::text("kapat"), this);
    cancel->setObjectName(QStringLiteral("timePickerCancel"));
    auto* ok = new QPushButton(l10n::text("tamam"), this);
    ok->setObjectName(QStringLiteral("timePickerOk"));
    connect(cancel, &QPushButton::clicked, this, [this] { back(); });
    connect(ok, &QPushButton::clicked, this, [this, edit] { finish(edit->time()); });
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addWidget(edit);
    column->addLayout(row);
  }
};

}  // namespace

DeliveryNote::DeliveryNote(DeliveryNoteParameter parameter, double orderTotal)
    : parameter_(std::move(parameter)), orderTotal_(orderTotal) {
  setObjectName(QStringLiteral("deliveryNotePage"));
  const ActionFrame f =
      makeActionFrame(this, QStringLiteral("deliveryNote"), QString::fromStdString(parameter_.title));
  closeItem_ = f.close;
  okItem_ = f.ok;
  connect(f.back, &QToolButton::clicked, this, [this] { back(); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "DeliveryNote.close"); });
  connect(f.ok, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(1), "DeliveryNote.ok"); });

  // resizeEvent later changes the margins of this widget's layout, so the widget holding the body
  // is kept, not the body layout.
  column_ = f.body->parentWidget();
  QWidget* body = column_;

  tagsBox_ = new QWidget(body);
  tagsBox_->setObjectName(QStringLiteral("deliveryNoteTags"));
  auto* tagGrid = new QGridLayout(tagsBox_);
  tagGrid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < session().user().deliveryTag.size(); ++i) {
    auto* b = new QPushButton(QString::fromStdString(session().user().deliveryTag[i].tag), tagsBox_);
    b->setObjectName(QStringLiteral("deliveryNoteTag"));
    b->setCheckable(true);
    b->setMinimumHeight(40);
    // A tap selects the tag; a selected tag stays selected.
    connect(b, &QPushButton::clicked, this, [b] { b->setChecked(true); });
    // redraw reads paymentsBox_, which is created further down, so no tag may be checked before
    // the constructor is done. A tap on a selected tag unchecks and rechecks it, so redraw runs
    // twice and must stay repeatable.
    connect(b, &QPushButton::toggled, this, [this] { redraw(); });
    // Four tags a row: tag 5 goes to row 1, column 1.
    tagGrid->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  f.body->addWidget(tagsBox_);

  auto* noteLabel = new QLabel(l10n::text("not"), body);
  f.body->addWidget(noteLabel);
  note_ = new QLineEdit(body);
  note_->setObjectName(QStringLiteral("deliveryNoteNote"));
  f.body->addWidget(note_);

  total_ = new QLabel(body);
  total_->setObjectName(QStringLiteral("deliveryNoteTotal"));
  total_->setTextFormat(Qt::PlainText);
  total_->setStyleSheet(
      QStringLiteral("color: black; font-weight: bold; font-size: %1pt;").arg(fontB.size + 2));
  total_->setText(l10n::text("toplam") + QStringLiteral(": ") +
                  QString::fromStdString(money::text(orderTotal_)));
  f.body->addWidget(total_);

  f.body->addWidget(new QLabel(l10n::text("indirim_tutari"), body));
  discount_ = new QLineEdit(body);
  discount_->setObjectName(QStringLiteral("deliveryNoteDiscount"));
  discount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  f.body->addWidget(discount_);

  removeScheduled_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                     QString::fromUtf8(deliverynote::kRemoveScheduledText), body);
  removeScheduled_->setObjectName(QStringLiteral("deliveryNoteRemoveScheduled"));
  connect(removeScheduled_, &QPushButton::clicked, this, [this] { removeScheduled(); });
  f.body->addWidget(removeScheduled_);

  f.body->addWidget(new QLabel(QString::fromUtf8(deliverynote::kTimeLabel), body));
  auto* timeRow = new QHBoxLayout();
  time_ = new QLineEdit(body);
  time_->setObjectName(QStringLiteral("deliveryNoteTime"));
  time_->setReadOnly(true);
  time_->setPlaceholderText(QString::fromUtf8(deliverynote::kTimeLabel));
  auto* calendar = new QToolButton(body);
  calendar->setObjectName(QStringLiteral("deliveryNoteTimePicker"));
  icons::set(calendar, Icon::Calendar, theme::kIcon, palette::kTextSecondary);
  connect(calendar, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openTimePicker(), "DeliveryNote.time"); });
  timeRow->addWidget(time_, 1);
  timeRow->addWidget(calendar);
  f.body->addLayout(timeRow);

  paymentsBox_ = new QWidget(body);
  paymentsBox_->setObjectName(QStringLiteral("deliveryNotePayments"));
  auto* payColumn = new QVBoxLayout(paymentsBox_);
  payColumn->setContentsMargins(0, 0, 0, 0);
  int shown = 0;
  for (const PaymentType& t : session().user().paymentTypes) {
    if (!deliverynote::offered(t.id)) continue;
    auto* b = new QPushButton(paymentsBox_);
    b->setObjectName(QStringLiteral("deliveryNotePayment"));
    // redraw looks up the type's name and colours by this id. The button is created without a text
    // and gets it from the redraw that ends the constructor.
    b->setProperty("paymentTypeId", QVariant::fromValue<qint64>(t.id));
    b->setMinimumHeight(48);
    const Argb fill = ColorHex::getColorFromHex(t.color);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; font-size: %3pt; border: none; }")
            .arg(cssColour(fill), palette::css(palette::textOn(toQColor(fill))))
            .arg(fontB.size + 15));
    // The handler outlives the loop, so it captures the id by value and not the reference into the
    // session's list.
    const std::int64_t id = t.id;
    connect(b, &QPushButton::clicked, this, [this, id] {
      parameter_.paymentRequestTypeID = id;
      redraw();
    });
    payColumn->addWidget(b);
    ++shown;
  }
  // Counts the buttons made, not the session's types, so the notice also appears when offered()
  // turned every type down.
  if (shown == 0) {
    auto* none = new QLabel(QString::fromUtf8(deliverynote::kNoPaymentOptionsText), paymentsBox_);
    none->setObjectName(QStringLiteral("deliveryNoteNoPayments"));
    payColumn->addWidget(none);
  }
  f.body->addWidget(paymentsBox_);
  f.body->addStretch(1);
  redraw();
}

QList<QPushButton*> DeliveryNote::tagButtons() const {
  return tagsBox_->findChildren<QPushButton*>(QStringLiteral("deliveryNoteTag"));
}

QList<QPushButton*> DeliveryNote::paymentButtons() const {
  return paymentsBox_->findChildren<QPushButton*>(QStringLiteral("deliveryNotePayment"));
}

void DeliveryNote::afterFirstFrame() {
  // Tags named in the stored note start selected.
  const QList<QPushButton*> tags = tagButtons();
  for (int i = 0; i < tags.size() && i < static_cast<int>(session().user().deliveryTag.size()); ++i) {
    const std::string& tag = session().user().deliveryTag[static_cast<std::size_t>(i)].tag;
    // find() with an empty text succeeds in any note, so without the first test an empty tag would
    // start selected.
    tags[i]->setChecked(!tag.empty() && parameter_.note.find(tag) != std::string::npos);
  }
  initialTime_ = QString::fromStdString(HourString(parameter_.scheduledDeliveryTime));
  // Equal texts mean "time not touched" to confirm, which then keeps the stored date and time.
  chosenTime_ = initialTime_;
  time_->setText(initialTime_);
  // The field shows the whole stored note, tag prefix included; confirm strips the prefix before
  // it writes a new one.
  note_->setText(QString::fromStdString(parameter_.note));
  note_->setFocus();
  redraw();
}

void DeliveryNote::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const bool landscape = width() > height();
  session().setIsLandscapeScreen(landscape);
  // In landscape the side margins grow with the window and hold the content at a fixed width: at
  // 1000 px, side is 240 and each margin 256, which leaves 488, and at 1400 px it is 488 again.
  // Below 520 px the subtraction would go negative, so side stays 0.
  const int side = landscape ? std::max(0, width() / 2 - 260) : 0;
  if (column_ && column_->layout()) column_->layout()->setContentsMargins(16 + side, 16, 16 + side, 16);
}

// Derives the look of both button groups from the checked tags and paymentRequestTypeID and
// changes neither. Code that changes the chosen payment type has to call it; tag changes reach it
// through the toggled signal.
void DeliveryNote::redraw() {
  for (QPushButton* b : tagButtons())
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; padding: 6px; }")
            .arg(b->isChecked() ? QStringLiteral("red") : QStringLiteral("black")));
  for (QPushButton* b : paymentButtons()) {
    const std::int64_t id = b->property("paymentTypeId").toLongLong();
    QString name;
    QColor text = Qt::white;
    for (const PaymentType& t : session().user().paymentTypes)
      if (t.id == id) {
        name = QString::fromStdString(t.name);
        text = palette::textOn(toQColor(ColorHex::getColorFromHex(t.color)));
      }
    b->setText(name);
    // The chosen type carries the icon set's check mark.
    b->setIcon(id == parameter_.paymentRequestTypeID ? icons::icon(Icon::Check, theme::kIcon, text)
                                                     : QIcon());
    b->setIconSize(QSize(theme::kIcon, theme::kIcon));
  }
}

void DeliveryNote::pickTime(QTime time) {
  if (!time.isValid()) return;
  const QString text = time.toString(QStringLiteral("HH:mm"));
  time_->setText(text);
  if (text != initialTime_) chosenTime_ = text;
}

// Takes effect on parameter_ at once. Both texts are cleared as well: if chosenTime_ kept the old
// "18:30", confirm would find no stored time and build a new one from it with today's date. With
// all three empty, confirm passes on no scheduled time.
void DeliveryNote::removeScheduled() {
  parameter_.scheduledDeliveryTime.reset();
  time_->clear();
  initialTime_.clear();
  chosenTime_.clear();
  redraw();
}

QCoro::Task<> DeliveryNote::openTimePicker() {
  Navigator* nav = navigator();
  if (!nav) co_return;
  std::optional<QVariant> v = co_await nav->push(this, new TimePicker(QTime::currentTime()));
  // No answer, as after "kapat", leaves the time as it was.
  if (!v || !v->canConvert<QTime>()) co_return;
  pickTime(v->toTime());
}

// Index 0 leaves the page without an answer, but only after a yes to the question; any other index
// goes on to confirm.
QCoro::Task<> DeliveryNote::_onItemTapped(int index) {
  selectedIndex_ = index;
  if (index == 0) {
    const bool yes = co_await Dialogs::YesNoDialog(l10n::text("emin_misiniz"), this);
    if (yes) back();
    co_return;
  }
  co_await confirm();
}

// Checks the discount first, then the time, and returns to the open page at the first one that
// fails. parameter_ is written only after the last check, so a refused attempt leaves it
// unchanged. An empty discount field counts as 0.
QCoro::Task<> DeliveryNote::confirm() {
  // Everything is read first; a text that cannot be used leaves the pop-up
  // as it is.
  double discount = 0;
  const QString discountText = discount_->text().trimmed();
  if (!discountText.isEmpty()) {
    // Read as every money field reads: "12,5" is 12.5.
    std::string text = discountText.toStdString();
    const std::optional<double> d = readTypedPrice(text);
    if (!d || *d < 0) {
      qWarning().noquote() << "delivery note: discount not readable:" << discountText;
      co_await Dialogs::messageDialog(l10n::text("indirim_tutari_dogru_gir"), DialogIcon::Warning, this);
      co_return;
    }
    // Rounded before the right is checked, so the amount that is checked is the same one that is
    // stored.
    discount = money::roundMoney(*d);
    // The same right as at the cashier: a share of what the order owes.
    if (const std::optional<std::string> why =
            discountright::refusal(discount, orderTotal_, session().user().user.discountRate)) {
      co_await Dialogs::messageDialog(QString::fromStdString(*why), DialogIcon::Info, this);
      co_return;
    }
  }

  OptDateTime scheduled = parameter_.scheduledDeliveryTime;
  // The stored time stays, date and all, unless another time was picked.
  if (!(chosenTime_ == initialTime_ && scheduled)) {
    QString when = chosenTime_;
    // Five characters are a bare "HH:mm" from the picker. It gets today's date in front, so
    // "18:30" grows to 16 characters and passes the length test below, while a date alone has only
    // 10 and is refused.
    if (when.size() == 5)
      when = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + when;
    if (!when.isEmpty() && when.size() <= 10) {
      co_await Dialogs::messageDialog(QString::fromUtf8(deliverynote::kChooseTimeText), DialogIcon::Info,
                                      this);
      co_return;
    }
    if (!when.isEmpty()) {
      try {
        scheduled = stringToDate4(when.toStdString());
      } catch (const std::exception& e) {
        qWarning().noquote() << "delivery note: time not readable:" << when << e.what();
        co_return;
      }
    }
  }

  // A copy, so the selected flags set below do not reach the session's tags.
  std::vector<DeliveryTag> tags = session().user().deliveryTag;
  const QList<QPushButton*> buttons = tagButtons();
  for (std::size_t i = 0; i < tags.size(); ++i)
    tags[i].selected = static_cast<int>(i) < buttons.size() && buttons[static_cast<int>(i)]->isChecked();
  const std::string tagPart = deliverynote::tagText(tags);
  // The old prefix goes before the new one is added. With Zil and Acele selected, " Zil - kapıda"
  // becomes " Zil Acele - kapıda"; without the stripping, every save would put one more prefix in
  // front of the last.
  parameter_.note =
      deliverynote::compose(tagPart, deliverynote::withoutTagText(note_->text().toStdString(), tags));
  parameter_.discount_amount = discount;
  parameter_.scheduledDeliveryTime = scheduled;
  // Must follow the loop that reads the checked states, or the note would lose its tags.
  for (QPushButton* b : buttons) b->setChecked(false);
  finish(QVariant::fromValue(parameter_));
}

}  // namespace PopUp
