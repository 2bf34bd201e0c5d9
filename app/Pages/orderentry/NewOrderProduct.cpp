/*
 * Runs the product page as a loop around model_: a widget signal changes the working state, then
 * redraw() puts that state back into the widgets and builds new choice sections. The constructor
 * fills model_, builds the fixed widgets and draws once; afterFirstFrame() adds the scale and the
 * first focus. Steps that wait for a dialog or another page are coroutines started with ui::spawn,
 * so the signal handler returns at once. confirm() puts the changed order into result_, which
 * open() reads when its push ends; the other ways out leave it empty.
 */
#include "Pages/orderentry/NewOrderProduct.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Product.h"
#include "Pages/orderentry/AdditionalProductsPage.h"
#include "Pages/orderentry/ProductFrame.h"
#include "Pages/orderentry/ProductSections.h"
#include "Pages/orderentry/ReleaseSetTimer.h"
#include "Pages/orderentry/ScaleInput.h"
#include "Pages/widgets/CustomNumPad.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

using namespace productpage;

NewOrderProductState::NewOrderProductState(NewOrders order, int lineIndex, Products product, TableInfo info,
                                           Result result)
    : result_(std::move(result)) {
  setObjectName(QStringLiteral("newOrderProduct"));
  // The copies are made before the first drawing; the scale input still
  // starts only after the page is on screen.
  model_.setUp(order, lineIndex, product, info);
  // buildFrame() reads the note from model_, and redraw() writes into widgets that buildFrame()
  // creates, so the order set-up, frame, drawing has to stay.
  buildFrame();
  redraw();
  // The filter sits on the whole application because a tap outside the price field can land on a
  // widget this page does not know; eventFilter() picks out the presses that matter.
  qApp->installEventFilter(this);
}

NewOrderProductState::~NewOrderProductState() {
  // dispose() may have removed the filter already; Qt ignores the removal of a filter that is not
  // installed, so doing it twice does no harm.
  qApp->removeEventFilter(this);
}

// Answers nullopt without creating a page when `from` is null or has no navigator. Otherwise the
// page and this coroutine share one result box, which outlives the page, so the order can still be
// read after the push has ended. A page closed without confirm() leaves the box empty, and the
// caller then gets nullopt as well.
QCoro::Task<std::optional<NewOrders>> NewOrderProductState::open(QWidget* from, NewOrders order,
                                                                 int lineIndex, Products product,
                                                                 TableInfo info) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  auto result = std::make_shared<std::optional<NewOrders>>();
  co_await nav->push(from, new NewOrderProductState(std::move(order), lineIndex, std::move(product),
                                                    std::move(info), result));
  co_return *result;
}

QLabel* NewOrderProductState::titleLabel() const {
  return titleBar_->title();
}
QLabel* NewOrderProductState::totalLabel() const {
  return titleBar_->total();
}
QLineEdit* NewOrderProductState::quantityField() const {
  return quantity_->field();
}
CustomNumPad* NewOrderProductState::numPad() const {
  return quantity_->numPad();
}

// Creates the widgets that stay for the page's whole life. The choice sections are not among them:
// only their empty host layout is made here, and redraw() fills it.
void NewOrderProductState::buildFrame() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  titleBar_ = new ProductTitleBar(this);
  connect(titleBar_, &ProductTitleBar::backPressed, this,
          [this] { ui::spawn(this, leave(), "NewOrderProduct.leave"); });
  column->addWidget(titleBar_);

  // Body.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("bodyScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);

  quantity_ = new QuantityEntry(body);
  quantity_->field()->installEventFilter(this);
  connect(quantity_, &QuantityEntry::stepPressed, this, [this](bool up) {
    if (up)
      model_.quantityPlus();
    else
      model_.quantityMinus();
    redraw();
  });
  // The field and the working state hold the same text; the pad's keys change
  // only the text, typing also the quantity.
  connect(quantity_, &QuantityEntry::textChanged, this,
          [this](const QString& t) { model_.quantityText = t.toStdString(); });
  // redraw() may write the text again, so the cursor is put back at the end and the next typed
  // digit is appended.
  connect(quantity_, &QuantityEntry::textTyped, this, [this](const QString& t) {
    model_.quantityTyped(t.toStdString());
    redraw();
    quantityField()->setCursorPosition(static_cast<int>(quantityField()->text().size()));
  });
  bodyColumn->addWidget(quantity_);

  price_ = new QLineEdit(body);
  price_->setObjectName(QStringLiteral("priceField"));
  price_->setPlaceholderText(AppLocalizations::of("urun_fiyati_giriniz"));
  price_->setAlignment(Qt::AlignCenter);
  price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  productpage::allowOnlyAmounts(price_);
  price_->addAction(icons::icon(Icon::Payments, theme::kIcon, palette::kTextSecondary),
                    QLineEdit::LeadingPosition);
  price_->installEventFilter(this);
  // textChanged also fires for setText() and clear(), so priceText follows the field when the code
  // changes it, not just when the user types.
  connect(price_, &QLineEdit::textChanged, this,
          [this](const QString& t) { model_.priceText = t.toStdString(); });
  // textEdited fires for user input only. The setText() inside redraw() therefore does not come
  // back here, and typing cannot start an endless round of redraws.
  connect(price_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.priceTyped(t.toStdString());
    redraw();
  });
  bodyColumn->addWidget(price_);

  const productpage::SectionsAndNote below = productpage::addSectionsAndNote(body, bodyColumn);
  sectionsHost_ = below.sectionsHost;
  note_ = below.note;
  // The text is set before the signal is connected, so the first fill is not written back to
  // model_. Later redraws leave this field alone: the user's typing is its only source from here
  // on.
  note_->setText(qs(model_.noteText));
  connect(note_, &QLineEdit::textChanged, this,
          [this](const QString& t) { model_.noteText = t.toStdString(); });
  bodyColumn->addStretch(1);
  // The scroll area takes ownership of body, which was created without a parent.
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  auto* bottom = new ProductConfirmBar(this);
  connect(bottom, &ProductConfirmBar::closePressed, this, [this] { onItemTapped(0); });
  connect(bottom, &ProductConfirmBar::confirmPressed, this, [this] { onItemTapped(1); });
  column->addWidget(bottom);
}

// Prepares input by the product's flags. Clearing the price also empties model_.priceText through
// textChanged, so a later redraw() does not bring the old price back. When the product asks for
// both price and quantity, the quantity field takes the focus last and keeps it.
void NewOrderProductState::afterFirstFrame() {
  const Products& p = model_.product;
  if (p.isScaled) scaleui::startProductScale(this);
  if (p.isScaled)
    for (QWidget* w : scaleui::productTareActions(this)) titleBar_->addTareAction(w);
  if (p.isRequestPriceChange) {
    price_->clear();
    price_->setFocus(Qt::OtherFocusReason);
  }
  if (p.isRequestQuantityChange) quantityField()->setFocus(Qt::OtherFocusReason);
}

// Takes everything it shows from model_, so a caller changes the model first and redraws after.
// The title, total, quantity and price widgets are updated in place, while the sections are
// replaced as a whole.
void NewOrderProductState::redraw() {
  const Products& p = model_.product;
  titleLabel()->setText(qs(p.name));
  totalLabel()->setText(qs(model_.totalText()));
  quantity_->showState(p.parentID == 0, p.isRequestQuantityChange, qs(model_.quantityText));
  price_->setVisible(p.isRequestPriceChange);
  // Writing only a differing text keeps the cursor where the user is typing; setText() would move
  // it to the end.
  if (price_->text().toStdString() != model_.priceText) price_->setText(qs(model_.priceText));

  // The sections are drawn anew; the old ones go once the running press is over.
  if (sections_) {
    // redraw() often runs inside a signal sent by these very sections, so deleting them directly
    // would destroy the sender in the middle of its own call. Hiding and detaching takes them off
    // the page now, and deleteLater() frees them from the event loop.
    sections_->hide();
    sections_->setParent(nullptr);
    sections_->deleteLater();
  }
  sections_ = new ProductSections(model_, tagCellsPerRow());
  // The connections belong to one sections widget and vanish with it, so each new one has to be
  // connected again.
  connectSections(sections_);
  sectionsHost_->addWidget(sections_);
}

// Simple choices go through `change` and finish within the press. Choices that may have to wait
// for a dialog or page are spawned as coroutines and redraw by themselves.
void NewOrderProductState::connectSections(ProductSections* s) {
  // A press changes the working state and draws the page anew.
  auto change = [this](auto f) {
    return [this, f](auto... args) {
      f(args...);
      redraw();
    };
  };
  connect(s, &ProductSections::portionPressed, this,
          change([this](std::int64_t id) { model_.pressPortion(id); }));
  connect(s, &ProductSections::releaseOnCommandPressed, this, change([this] { model_.releaseOnCommand(); }));
  connect(s, &ProductSections::releaseNowPressed, this, change([this] { model_.releaseNow(); }));
  connect(s, &ProductSections::cookTypePressed, this,
          change([this](std::int64_t id) { model_.setCookType(id); }));
  connect(s, &ProductSections::extraPressed, this,
          change([this](std::int64_t id) { model_.pressExtra(id); }));
  connect(s, &ProductSections::labelPressed, this,
          change([this](std::int64_t id) { model_.pressLabel(id); }));
  connect(s, &ProductSections::setMemberPressed, this,
          change([this](std::size_t i) { model_.pressSetMember(i); }));
  connect(s, &ProductSections::tagMinusPressed, this,
          change([this](std::size_t g, std::size_t i) { model_.pressTagMinus(g, i); }));
  connect(s, &ProductSections::timedReleasePressed, this,
          [this] { ui::spawn(this, openFireUpTimer(), "NewOrderProduct.openFireUpTimer"); });
  connect(s, &ProductSections::tagPressed, this, [this](std::size_t g, std::size_t i) {
    ui::spawn(this, pressTag(g, i), "NewOrderProduct.pressTag");
  });
  connect(s, &ProductSections::additionalPressed, this,
          [this](std::size_t i) { ui::spawn(this, openAdditional(i), "NewOrderProduct.openAdditional"); });
  connect(s, &ProductSections::chosenAdditionalPressed, this, [this](std::size_t i) {
    ui::spawn(this, removeAdditional(i), "NewOrderProduct.removeAdditional");
  });
}

void NewOrderProductState::setWeighedQuantity(double quantity) {
  model_.product.quantity = quantity;
  model_.SetQuantity(true);
  // The field shows the weight even for a product that asks for its quantity
  // (and so opens with an empty field): the confirmation reads it from there.
  model_.quantityText = Product::realText(model_.product.quantity);
  redraw();
}

// The page is redrawn before the message is awaited, so the result of the press is already visible
// behind the dialog.
QCoro::Task<> NewOrderProductState::pressTag(std::size_t groupIndex, std::size_t index) {
  ProductPage::TagPress r = model_.pressTag(groupIndex, index);
  redraw();
  if (!r.message.empty()) co_await Dialogs::messageDialog(qs(r.message), DialogIcon::Info, this);
}

// The entry is copied, not referenced: the model's list may change while the other page is open,
// and the same entry is needed again for the merge. An out-of-range index or a page closed without
// an answer changes nothing.
QCoro::Task<> NewOrderProductState::openAdditional(std::size_t entryIndex) {
  if (entryIndex >= model_.product.additionalProducts.size()) co_return;
  const AdditionalProducts entry = model_.product.additionalProducts[entryIndex];
  ProductPage::Candidates candidates = model_.additionalCandidates(entry, session().products());
  std::optional<std::vector<Products>> list =
      co_await AdditionalProductsPage::open(this, std::move(candidates));
  if (!list) co_return;
  model_.mergeAdditional(*list, entry);
  redraw();
}

// An index can point to another product after the wait for the answer, so the uuid is remembered
// and looked up again.
QCoro::Task<> NewOrderProductState::removeAdditional(std::size_t subIndex) {
  if (subIndex >= model_.product.subProduct.size()) co_return;
  const std::string uuid = model_.product.subProduct[subIndex].uuid;
  const bool yes =
      co_await Dialogs::YesNoDialog(AppLocalizations::of("silmek_istediginizden_emin_misiniz"), this);
  if (!yes) co_return;
  // The list may have changed meanwhile: find the product again.
  auto& subs = model_.product.subProduct;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    // Rows with a quantity of zero or less are passed over even if their uuid matches. The loop
    // stops after the first removal, since the removal may change the list it is walking through.
    if (subs[i].uuid == uuid && subs[i].quantity > 0) {
      model_.removeAdditional(i);
      break;
    }
  }
  redraw();
}

void NewOrderProductState::onItemTapped(int index) {
  if (index == 0) {
    // "kapat": no answer.
    if (!closing_) back();
    return;
  }
  ui::spawn(this, confirm(), "NewOrderProduct.confirm");
}

// Ends in one of two ways: a failed check shows the messages and keeps the page open for
// correction, a passed one hands over the order and closes. closing_ is set only on success, so
// the user can try again after a failure.
QCoro::Task<> NewOrderProductState::confirm() {
  if (closing_) co_return;
  // The fields are read once more so that the check works on exactly what is on screen.
  model_.quantityText = quantityField()->text().toStdString();
  model_.priceText = price_->text().toStdString();
  model_.noteText = note_->text().toStdString();
  ProductPage::Confirmation c = model_.confirm();
  // The fields show the texts with their commas replaced.
  price_->setText(qs(model_.priceText));
  quantityField()->setText(qs(model_.quantityText));
  if (!c.ok) {
    QString message;
    // The failed keys are translated and joined into one message, so several mistakes appear in a
    // single dialog.
    for (const auto& key : c.failedKeys) message += AppLocalizations::of(qs(key));
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  redraw();
  // The result has to be stored before finish(), because ending the page lets open() go on and
  // read it.
  closing_ = true;
  scaleui::closeProductScale(this);
  *result_ = model_.order;
  finish(true);
}

QCoro::Task<> NewOrderProductState::leave() {
  if (closing_) co_return;
  closing_ = true;
  scaleui::closeProductScale(this);
  back();
}

// Answers false and leaves the closing to leave(), so that the scale is closed before the page
// goes back.
bool NewOrderProductState::onBackRequested() {
  ui::spawn(this, leave(), "NewOrderProduct.leave");
  return false;
}

// The timer page starts at the minutes beginTimedRelease() gives. The redraw before the push shows
// that first change; applyTimedRelease() runs only if the timer page gives an answer.
QCoro::Task<> NewOrderProductState::openFireUpTimer() {
  Navigator* nav = navigator();
  if (!nav) co_return;
  const std::int64_t minutes = model_.beginTimedRelease();
  redraw();
  std::optional<QVariant> v = co_await nav->push(this, new ReleaseSetTimer(static_cast<int>(minutes)));
  if (!v) co_return;
  model_.applyTimedRelease(v->toInt());
  redraw();
}

// Runs its steps once, however often it is called. disposed_ also makes eventFilter() ignore
// presses that still arrive afterwards.
void NewOrderProductState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  qApp->removeEventFilter(this);
  scaleui::closeProductScale(this);
  model_.dispose();
}

// Handles mouse presses before their target gets them, then passes the event on to the base class.
bool NewOrderProductState::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && !disposed_) {
    if (watched == price_) {
      // Tapping the price field empties it.
      model_.priceTapped();
      price_->clear();
    } else if (watched == quantityField()) {
      model_.quantityTapped();
      redraw();
      // Same as after typing: the redraw may have replaced the text, so the cursor goes back to
      // its end.
      quantityField()->setCursorPosition(static_cast<int>(quantityField()->text().size()));
    } else if (price_ && price_->hasFocus() && watched->isWidgetType()) {
      // A tap outside the focused price field while it is empty puts "0.00" in it.
      auto* w = static_cast<QWidget*>(watched);
      // Example: the user taps the price, which empties it, and then taps a label without typing;
      // the field is still empty and focused, so it gets its text back. The isWidgetType() test
      // above makes the cast valid, as an application filter also sees objects that are not
      // widgets, such as windows.
      if (w != price_ && !price_->isAncestorOf(w) && price_->text().isEmpty()) {
        model_.priceFocusLost();
        price_->setText(qs(model_.priceText));
      }
    }
  }
  return Page::eventFilter(watched, event);
}

// Turns the page width into cells per row on a 12-column grid. A width of 1000 passes the first
// two limits and stops at 1200, giving 4 cells of 3 columns; exactly 768 already counts as medium
// and gives 3.
int NewOrderProductState::tagCellsPerRow() const {
  const int w = width();
  if (w < 768) return 2;   // extra-small and small: 6 of 12 columns
  if (w < 992) return 3;   // medium: 4 columns
  if (w < 1200) return 4;  // large: 3 columns
  return 6;                // extra-large: 2 columns
}
