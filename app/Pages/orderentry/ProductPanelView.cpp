/*
 * Ties the panel's widgets to the order line selected on the page. A press or a typed character
 * goes through act(), which builds a fresh model from the page, changes the order and asks the
 * page to redraw; panelFor() then brings the widgets up to date through refresh(). The texts of
 * the quantity, price and note fields live in the page, and the widgets mirror them. Steps that
 * wait for an answer keep the panel generation and the product's uuid, and drop the answer when
 * stillShows() no longer agrees. An event filter on the application closes the price and the note
 * when something else is pressed.
 */
#include "Pages/orderentry/ProductPanelView.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "Pages/orderentry/AdditionalProductsPage.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/ProductFrame.h"
#include "Pages/orderentry/ProductSections.h"
#include "Pages/orderentry/ReleaseSetTimer.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

using productpage::ProductSections;
using productpage::QuantityEntry;

namespace productpanel {

namespace {

// The panel's look of the product page's sections: extras and labels show
// their choice by colour alone (labels red 900 like the extras), "sureli" is
// always offered, no tag groups, set members red 800 / orange 700 with their
// name alone.
productpage::SectionOptions panelOptions() {
  productpage::SectionOptions o;
  o.checkMarksOnExtrasAndLabels = false;
  o.labelsRed800 = false;
  o.timedOnlyWhenAllowed = false;
  o.tagGroups = false;
  o.setMembersByType = false;
  // The panel is a third of the screen wide: two choices a row, an extra's
  // price under its name, so that no text is cut.
  o.choicesPerRow = 2;
  o.extraPriceUnderName = true;
  return o;
}

// True for the field and for widgets inside it, such as the button that holds its leading icon.
// The application's filter also sees objects that are not widgets, so the type is tested before
// the cast.
bool inside(const QWidget* field, QObject* watched) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  return w == field || field->isAncestorOf(w);
}

}  // namespace

ProductPanelView::ProductPanelView(NewOrderExpandedState* page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("productPanelBody"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  // The quantity row without the number pad; the field never takes the
  // focus by itself.
  quantity_ = new QuantityEntry(this);
  quantity_->setNumPadAllowed(false);
  connect(quantity_, &QuantityEntry::stepPressed, this, [this](bool up) {
    act([up](ProductPanel& m) {
      if (up)
        m.plus();
      else
        m.minus();
    });
  });
  // act() redraws before it returns to this handler, so the cursor is put at the end last,
  // wherever in the text the key was typed.
  connect(quantity_, &QuantityEntry::textTyped, this, [this](const QString& t) {
    act([s = t.toStdString()](ProductPanel& m) { m.quantityTyped(s); });
    quantityField()->setCursorPosition(static_cast<int>(quantityField()->text().size()));
  });
  column->addWidget(quantity_);

  price_ = new QLineEdit(this);
  price_->setObjectName(QStringLiteral("priceField"));
  price_->setPlaceholderText(AppLocalizations::of("urun_fiyati_giriniz"));
  price_->setAlignment(Qt::AlignCenter);
  price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  productpage::allowOnlyAmounts(price_);
  price_->addAction(icons::icon(Icon::Payments, theme::kIcon, palette::kTextSecondary),
                    QLineEdit::LeadingPosition);
  // textEdited comes only from the user's typing and not from setText(), so the text that
  // refresh() writes is not reported back as a typed price.
  connect(price_, &QLineEdit::textEdited, this, [this](const QString& t) {
    act([s = t.toStdString()](ProductPanel& m) { m.priceTyped(s); });
    price_->setCursorPosition(static_cast<int>(price_->text().size()));
  });
  // Covers leaving the field by Return or by a change of focus; presses on widgets that take no
  // focus are handled in eventFilter().
  connect(price_, &QLineEdit::editingFinished, this, [this] { priceLeft(); });
  column->addWidget(price_);

  const productpage::SectionsAndNote below = productpage::addSectionsAndNote(this, column);
  sectionsHost_ = below.sectionsHost;
  note_ = below.note;
  connect(note_, &QLineEdit::textEdited, this,
          [this](const QString& t) { act([s = t.toStdString()](ProductPanel& m) { m.noteTyped(s); }); });
  // Finishing the note hands its whole text over once more and redraws, unlike noteLeft(), which
  // asks for no redraw.
  connect(note_, &QLineEdit::editingFinished, this,
          [this] { act([s = note_->text().toStdString()](ProductPanel& m) { m.noteTyped(s); }); });
  column->addStretch(1);

  // Installed after the fields are made, since eventFilter() reads price_ and note_. It sits on
  // the application so that presses outside the panel are noticed too.
  qApp->installEventFilter(this);
  refresh();
}

ProductPanelView::~ProductPanelView() {
  qApp->removeEventFilter(this);
}

QLineEdit* ProductPanelView::quantityField() const {
  return quantity_->field();
}

// The result works on the page's own field texts through pointers, so it is meant for one action:
// the methods that wait for an answer reset it first and ask for a new one afterwards.
std::optional<ProductPanel> ProductPanelView::model() {
  if (!page_) return std::nullopt;
  Products* p = page_->selectedProduct();
  if (!p) return std::nullopt;
  // A selected product is taken to mean that the selected line's index is valid; this is why the
  // product is looked up and tested first.
  Order& line = page_->newOrders.order[static_cast<std::size_t>(page_->selectedLineIndex())];
  return std::optional<ProductPanel>(std::in_place, line, *p, page_->tableInfo(),
                                     Fields{&page_->quantityField, &page_->priceField, &page_->noteField});
}

// Without a page or a selected product, f is not run and nothing is redrawn. f runs before act()
// returns, so callers may capture locals by reference, but it must not keep the model, which ends
// with this call.
template <class F>
void ProductPanelView::act(F f) {
  std::optional<ProductPanel> m = model();
  if (!m) return;
  f(*m);
  page_->redraw();
}

// Without a selected product the widgets keep what they showed last.
void ProductPanelView::refresh() {
  std::optional<ProductPanel> m = model();
  if (!m) return;
  const Products& p = m->product;
  shownGeneration_ = page_->panelGeneration();
  // The row shows only for a product whose parentID is 0, and its steps are off while the quantity
  // is being typed.
  quantity_->showState(p.parentID == 0, p.isRequestQuantityChange, qs(page_->quantityField));
  price_->setVisible(p.isRequestPriceChange);
  // The fields keep their cursor while they show what was typed.
  if (price_->text() != qs(page_->priceField)) price_->setText(qs(page_->priceField));
  if (note_->text() != qs(page_->noteField)) note_->setText(qs(page_->noteField));

  // The sections are drawn anew only when what they show changed (another
  // product, a choice made); the old ones go once the running press is over.
  const std::int64_t tag = m->linePriceTag();
  std::vector<std::size_t> portions = m->visiblePortions();
  // The key is made before the portions are moved into the new sections below.
  std::string key = sectionsKey(p, tag, portions);
  if (sections_ && key == sectionsKey_) return;
  // A section's button can lead here through act() and redraw() while it is still emitting
  // clicked(), so deleting it at once would destroy the sender under its own signal. Taking the
  // parent away removes the old sections from the layout before the new ones are added.
  if (sections_) {
    sections_->hide();
    sections_->setParent(nullptr);
    sections_->deleteLater();
  }
  // The 2 is the number of tag cells per row; it has no effect here, as panelOptions() turns the
  // tag groups off.
  sections_ = new ProductSections(p, tag, std::move(portions), 2, panelOptions());
  sectionsKey_ = std::move(key);
  connectSections(sections_);
  sectionsHost_->addWidget(sections_);
}

// Equal keys make refresh() keep the old buttons, so a value that the sections read and toJson()
// omits must be added here, or a change to it would not show.
std::string ProductPanelView::sectionsKey(const Products& p, std::int64_t priceTag,
                                          const std::vector<std::size_t>& portions) {
  // The record as it is written, and what the writer leaves out that the
  // sections read.
  std::string key = p.toJson().dump();
  // The separator keeps neighbouring numbers apart: without it mode 1 with minute 12 and mode 11
  // with minute 2 would both give "112". The three flags are one character each and need none
  // between them.
  key += '\x1f' + std::to_string(p.releaseMode) + '\x1f' + std::to_string(p.releaseOrderMinute) + '\x1f' +
         std::to_string(p.cookTypeID) + '\x1f' + (p.isReleaseOrder ? '1' : '0') +
         (p.isFireUpNoDirectPrint ? '1' : '0') + (p.isCookType ? '1' : '0') + '\x1f' +
         std::to_string(priceTag);
  for (std::size_t i : portions) key += '\x1f' + std::to_string(i);
  return key;
}

// Called once for each newly built set of sections. The signals of the tag cells stay unconnected,
// since the panel draws no tag groups.
void ProductPanelView::connectSections(ProductSections* s) {
  connect(s, &ProductSections::portionPressed, this,
          [this](std::int64_t id) { act([id](ProductPanel& m) { m.pressPortion(id); }); });
  connect(s, &ProductSections::releaseOnCommandPressed, this,
          [this] { act([](ProductPanel& m) { m.releaseOnCommand(); }); });
  connect(s, &ProductSections::releaseNowPressed, this,
          [this] { act([](ProductPanel& m) { m.releaseNow(); }); });
  connect(s, &ProductSections::cookTypePressed, this,
          [this](std::int64_t id) { act([id](ProductPanel& m) { m.setCookType(id); }); });
  connect(s, &ProductSections::extraPressed, this,
          [this](std::int64_t id) { act([id](ProductPanel& m) { m.pressExtra(id); }); });
  connect(s, &ProductSections::labelPressed, this,
          [this](std::int64_t id) { act([id](ProductPanel& m) { m.pressLabel(id); }); });
  connect(s, &ProductSections::setMemberPressed, this,
          [this](std::size_t i) { act([i](ProductPanel& m) { m.pressSetMember(i); }); });
  // This and the next two wait for an answer from the user, so they run as coroutines and call
  // act() only once the answer is there.
  connect(s, &ProductSections::timedReleasePressed, this,
          [this] { ui::spawn(this, openFireUpTimer(), "ProductPanel.openFireUpTimer"); });
  connect(s, &ProductSections::additionalPressed, this,
          [this](std::size_t i) { ui::spawn(this, openAdditional(i), "ProductPanel.openAdditional"); });
  connect(s, &ProductSections::chosenAdditionalPressed, this,
          [this](std::size_t i) { ui::spawn(this, removeAdditional(i), "ProductPanel.removeAdditional"); });
}

// page_ becomes null when the page is destroyed, so it is tested before anything is asked of it.
// The uuid is compared as well as the generation, so an answer given for one product is not
// applied to another.
bool ProductPanelView::stillShows(int generation, const std::string& uuid) {
  if (!page_ || page_->isClosed() || page_->panelGeneration() != generation) return false;
  const Products* p = page_->selectedProduct();
  return p && p->uuid == uuid;
}

QCoro::Task<> ProductPanelView::openFireUpTimer() {
  std::optional<ProductPanel> m = model();
  Navigator* nav = page_ ? Navigator::of(page_) : nullptr;
  if (!m || !nav) co_return;
  const int generation = page_->panelGeneration();
  const std::string uuid = m->product.uuid;
  // This runs before the picker opens, and dismissing the picker does not take it back; the redraw
  // below shows its effect.
  const int minutes = m->beginTimedRelease();
  m.reset();
  page_->redraw();
  // The picker belongs to this panel: it closes when the panel is replaced or its page closes.
  std::optional<QVariant> v = co_await nav->push(this, new ReleaseSetTimer(minutes));
  // The answer goes only to the product the picker was opened for.
  if (!v || !stillShows(generation, uuid)) co_return;
  const int picked = v->toInt();
  act([picked](ProductPanel& p) { p.applyTimedRelease(picked); });
}

QCoro::Task<> ProductPanelView::openAdditional(std::size_t entryIndex) {
  std::optional<ProductPanel> m = model();
  if (!m || entryIndex >= m->product.additionalProducts.size()) co_return;
  const int generation = page_->panelGeneration();
  const std::string uuid = m->product.uuid;
  // A copy, because the model is reset before the wait and the entry is needed again when the
  // chosen products are merged.
  const AdditionalProducts entry = m->product.additionalProducts[entryIndex];
  ProductPage::Candidates candidates = m->additionalCandidates(entry, session().products());
  m.reset();
  QCoro::Task<std::optional<std::vector<Products>>> picker =
      AdditionalProductsPage::open(this, std::move(candidates));
  std::optional<std::vector<Products>> list = co_await std::move(picker);
  if (!list || !stillShows(generation, uuid)) co_return;
  act([&list, &entry](ProductPanel& p) { p.mergeAdditional(*list, entry); });
}

QCoro::Task<> ProductPanelView::removeAdditional(std::size_t subIndex) {
  std::optional<ProductPanel> m = model();
  if (!m || subIndex >= m->product.subProduct.size()) co_return;
  const int generation = page_->panelGeneration();
  const std::string uuid = m->product.uuid;
  const std::string subUuid = m->product.subProduct[subIndex].uuid;
  m.reset();
  const bool yes =
      co_await Dialogs::YesNoDialog(AppLocalizations::of("silmek_istediginizden_emin_misiniz"), this);
  if (!yes || !stillShows(generation, uuid)) co_return;
  // The list may have changed meanwhile: find the product again.
  act([&subUuid](ProductPanel& p) {
    auto& subs = p.product.subProduct;
    // A product that is gone or has quantity 0 by now is left alone. The loop stops after the
    // first match, as the removal may change the list it walks through.
    for (std::size_t i = 0; i < subs.size(); ++i)
      if (subs[i].uuid == subUuid && subs[i].quantity > 0) {
        p.removeAdditional(i);
        break;
      }
  });
}

// One press can bring two calls, from the event filter and from editingFinished; the model is
// asked each time, and its false leaves the field untouched.
void ProductPanelView::priceLeft() {
  std::optional<ProductPanel> m = model();
  if (!m || !m->priceLeft()) return;
  // Only the field changes: the tap that left it goes on to what it pressed.
  price_->setText(qs(page_->priceField));
}

// Called before the press is delivered, so no redraw is asked for: it could replace the pressed
// button before its click.
void ProductPanelView::noteLeft() {
  std::optional<ProductPanel> m = model();
  if (!m) return;
  m->noteLeft();
}

// The filter runs before the watched object gets the press, so a price or note is closed before
// the pressed button makes its own change. The press is not swallowed.
bool ProductPanelView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && page_ && !page_->isClosed()) {
    if (watched == price_) {
      // A tap on the price field empties it for a typed price.
      std::optional<ProductPanel> m = model();
      if (m && m->priceTapped()) {
        // clear() emits no textEdited, so emptying the field is not taken for a typed price.
        price_->clear();
      } else if (m && !m->product.isRequestQuantityChange) {
        // The press itself sets the cursor where it landed, so the move to the end waits until the
        // press has been handled. With the field as context, the call is dropped if the field is
        // destroyed first.
        QTimer::singleShot(0, price_,
                           [f = price_] { f->setCursorPosition(static_cast<int>(f->text().size())); });
      }
    } else if (watched == quantityField()) {
      // A tap on the quantity field only moves the cursor to the end.
      QLineEdit* f = quantityField();
      QTimer::singleShot(0, f, [f] { f->setCursorPosition(static_cast<int>(f->text().size())); });
    } else {
      // The choice buttons take no focus, so pressing one leaves the cursor in the field and
      // brings no editingFinished; the field is closed from here instead.
      if (price_->hasFocus() && !inside(price_, watched)) priceLeft();
      if (note_->hasFocus() && !inside(note_, watched)) noteLeft();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Only direct children are searched, so a panel nested deeper is not taken for this one. A panel
// that is found keeps the page it was built with; a new one fills itself in its constructor.
QWidget* panelFor(NewOrderExpandedState* page, QWidget* parent) {
  auto* panel = parent->findChild<ProductPanelView*>(QString(), Qt::FindDirectChildrenOnly);
  if (panel) {
    panel->refresh();
    return panel;
  }
  return new ProductPanelView(page, parent);
}

double selectedLineSubAmount(NewOrderExpandedState* page) {
  if (page->newOrders.order.empty()) return 0.0;
  // A negative index turns into a very large number in this cast, so the single comparison below
  // catches it too.
  const auto line = static_cast<std::size_t>(page->selectedLineIndex());
  if (line >= page->newOrders.order.size()) return 0.0;
  return UpdateProductSubAmount(page->newOrders.order[line].product);
}

}  // namespace productpanel
