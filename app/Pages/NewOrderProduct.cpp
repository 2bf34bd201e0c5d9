/*
 * Runs the page that edits one order line: input handlers pass each change to model_, and redraw()
 * writes the model's state back into the widgets and builds the choice sections anew. open()
 * pushes the page and shares a Result with it, which confirm() fills and the other exits leave
 * empty. The model has to be set up before buildFrame() and redraw(), as both read it. closing_
 * keeps the exits from running twice while the scale is being closed, and disposed_ does the same
 * for the cleanup.
 */
#include "Pages/NewOrderProduct.h"
#include "ui/AppBar.h"

#include "ui/Qs.h"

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

#include "Pages/CustomNumPad/CustomNumPad.h"
#include "Pages/PopUp/ReleaseSetTimer.h"
#include "Pages/Router.h"
#include "Pages/productpage/ProductPageStyle.h"
#include "Session/Globals.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "ui/Spawn.h"
#include "style/Sheets.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "style/Palette.h"

using namespace productpage;

namespace {


QPushButton* roundIconButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFixedSize(56, 56);
  // Without focus of its own, a pressed button leaves the focus where it was, so the step handler
  // can find the focused field and clear it.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Changes only the look: a greyed button still takes clicks, and the step handler in buildFrame()
// is what ignores them. The 28px radius is half of the button's 56px side, which makes the border
// a circle.
void styleStepButton(QPushButton* b, bool enabled) {
  const QString colour = enabled ? QStringLiteral("#673AB7") : QStringLiteral("rgba(0,0,0,66)");
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 3px solid %1; "
                                  "border-radius: 28px; font-size: 24pt; font-weight: bold; }")
                       .arg(colour));
}

}  // namespace

NewOrderProductState::NewOrderProductState(NewOrders order, int lineIndex, Products product, TableInfo info,
                                           Result result)
    : result_(std::move(result)) {
  setObjectName(QStringLiteral("newOrderProduct"));
  // The copies are made before the first drawing; the scale input still
  // starts only after the page is on screen.
  model_.setUp(order, lineIndex, product, info);
  buildFrame();
  redraw();
  // The filter goes on the whole application because a tap outside the price field lands on some
  // other widget, whose events this page would not see otherwise.
  qApp->installEventFilter(this);
}

// Covers a page destroyed without dispose() having run; removing a filter that is already gone
// does nothing.
NewOrderProductState::~NewOrderProductState() { qApp->removeEventFilter(this); }

QCoro::Task<std::optional<NewOrders>> NewOrderProductState::open(QWidget* from, NewOrders order, int lineIndex,
                                                                Products product, TableInfo info) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  // Without a navigator the caller gets the same empty answer as for a page closed without
  // confirming.
  if (!nav) co_return std::nullopt;
  // Shared with the page, so the answer can still be read here once the page itself is gone.
  auto result = std::make_shared<std::optional<NewOrders>>();
  co_await nav->push(new NewOrderProductState(std::move(order), lineIndex, std::move(product), std::move(info), result));
  co_return *result;
}

// Creates the widgets that last as long as the page; redraw() replaces only what hangs under
// sectionsHost_. The quantity and price fields get their texts in redraw(), so the constructor
// calls it right afterwards.
void NewOrderProductState::buildFrame() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back arrow, title, tare actions, total.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("appBar"));
  bar->setAttribute(Qt::WA_StyledBackground, true);
  bar->setStyleSheet(sheet::background(QStringLiteral("#appBar"), palette::primary()));
  auto* barRow = new QHBoxLayout(bar);
  auto* back = new QToolButton(bar);
  back->setObjectName(QStringLiteral("backButton"));
  styleAppBar(back);
  connect(back, &QToolButton::clicked, this, [this] { ui::spawn(this, leave(), "NewOrderProduct.leave"); });
  title_ = new QLabel(bar);
  title_->setObjectName(QStringLiteral("titleLabel"));
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet(fontW.css());
  tareHost_ = new QWidget(bar);
  auto* tareRow = new QHBoxLayout(tareHost_);
  tareRow->setContentsMargins(0, 0, 0, 0);
  total_ = new QLabel(bar);
  total_->setObjectName(QStringLiteral("totalLabel"));
  total_->setStyleSheet(fontW.css());
  barRow->addWidget(back);
  barRow->addWidget(title_, 1);
  barRow->addWidget(tareHost_);
  barRow->addWidget(total_);
  column->addWidget(bar);

  // Body.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("bodyScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Has no parent yet; scroll->setWidget() below hands it to the scroll area, which then owns it.
  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);

  quantityRow_ = new QWidget(body);
  auto* qRow = new QHBoxLayout(quantityRow_);
  minus_ = roundIconButton(QStringLiteral("−"), QStringLiteral("quantityMinus"), quantityRow_);
  plus_ = roundIconButton(QStringLiteral("+"), QStringLiteral("quantityPlus"), quantityRow_);
  quantity_ = new QLineEdit(quantityRow_);
  quantity_->setObjectName(QStringLiteral("quantityField"));
  quantity_->setFixedWidth(100);
  quantity_->setAlignment(Qt::AlignRight);
  quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  quantity_->installEventFilter(this);
  // Shared by both step buttons. It does nothing for a product whose quantity must be typed, in
  // line with the grey look redraw() gives the buttons then.
  auto step = [this](bool up) {
    if (model_.product.isRequestQuantityChange) return;
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    if (up)
      model_.quantityPlus();
    else
      model_.quantityMinus();
    redraw();
  };
  connect(minus_, &QPushButton::clicked, this, [step] { step(false); });
  connect(plus_, &QPushButton::clicked, this, [step] { step(true); });
  // The field and the working state hold the same text; the pad's keys change
  // only the text, typing also the quantity.
  connect(quantity_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.quantityText = t.toStdString(); });
  // textEdited fires for the user's typing only, not for setText(), so the setText() inside
  // redraw() can't call this handler again.
  connect(quantity_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.quantityTyped(t.toStdString());
    redraw();
    // Typing always continues at the end of the text, even after an edit in the middle.
    quantity_->setCursorPosition(quantity_->text().size());
  });
  qRow->addStretch(1);
  qRow->addWidget(minus_);
  qRow->addWidget(quantity_);
  qRow->addWidget(plus_);
  qRow->addStretch(1);
  bodyColumn->addWidget(quantityRow_);

  numPad_ = new CustomNumPad(CustomNumPad::Look{}, quantity_, body);
  bodyColumn->addWidget(numPad_);

  price_ = new QLineEdit(body);
  price_->setObjectName(QStringLiteral("priceField"));
  price_->setPlaceholderText(AppLocalizations::of("urun_fiyati_giriniz"));
  price_->setAlignment(Qt::AlignCenter);
  price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  price_->addAction(icons::icon(Icon::Payments, theme::kIcon, palette::kTextSecondary), QLineEdit::LeadingPosition);
  price_->installEventFilter(this);
  connect(price_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.priceText = t.toStdString(); });
  connect(price_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.priceTyped(t.toStdString());
    redraw();
  });
  bodyColumn->addWidget(price_);

  auto* sectionsHolder = new QWidget(body);
  sectionsHost_ = new QVBoxLayout(sectionsHolder);
  sectionsHost_->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(sectionsHolder);

  note_ = new QLineEdit(body);
  note_->setObjectName(QStringLiteral("noteField"));
  note_->setPlaceholderText(AppLocalizations::of("notunuz"));
  note_->setInputMethodHints(Qt::ImhNoPredictiveText);
  note_->addAction(icons::icon(Icon::Notes, theme::kIcon, palette::kTextSecondary), QLineEdit::LeadingPosition);
  // The note reaches its field only here, since redraw() leaves the field alone; noteText must
  // therefore be ready before the frame is built.
  note_->setText(qs(model_.noteText));
  connect(note_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.noteText = t.toStdString(); });
  bodyColumn->addWidget(note_);
  bodyColumn->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  // Bottom bar.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("bottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground, true);
  bottom->setStyleSheet(sheet::buttonBar(QStringLiteral("#bottomBar"), palette::primary(), 14, 10));
  auto* bottomRow = new QHBoxLayout(bottom);
  auto* close = new QPushButton(icons::icon(Icon::Close, theme::kIcon, palette::textOn(palette::primary())),
                                AppLocalizations::of("kapat"), bottom);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(close, &QPushButton::clicked, this, [this] { _onItemTapped(0); });
  auto* ok = new QPushButton(icons::icon(Icon::Check, theme::kIcon, palette::textOn(palette::primary())),
                             AppLocalizations::of("tamam"), bottom);
  ok->setObjectName(QStringLiteral("confirmButton"));
  connect(ok, &QPushButton::clicked, this, [this] { _onItemTapped(1); });
  bottomRow->addWidget(close);
  bottomRow->addWidget(ok);
  column->addWidget(bottom);
}

void NewOrderProductState::afterFirstFrame() {
  if (!mounted()) return;
  const Products& p = model_.product;
  if (p.isScaled) Router::current().startScaleConnection(this);
  // Adding a widget to the layout also makes it a child of tareHost_, so the tare widgets are
  // destroyed together with the app bar.
  if (p.isScaled)
    for (QWidget* w : Router::current().tareActions(this)) tareHost_->layout()->addWidget(w);
  if (p.isRequestPriceChange) {
    // Clearing also empties model_.priceText through the textChanged handler.
    price_->clear();
    price_->setFocus(Qt::OtherFocusReason);
  }
  // Comes last, so a product that asks for both price and quantity starts with the focus in the
  // quantity field.
  if (p.isRequestQuantityChange) quantity_->setFocus(Qt::OtherFocusReason);
}

// Has to follow every change of the model that should show. The header, quantity and price widgets
// are updated in place, while the sections are thrown away and rebuilt, so their highlights come
// straight from the model and need no update code of their own.
void NewOrderProductState::redraw() {
  const Products& p = model_.product;
  title_->setText(qs(p.name));
  total_->setText(qs(model_.totalText()));

  // A product with a parentID other than 0 gets no quantity row.
  quantityRow_->setVisible(p.parentID == 0);
  const bool typed = p.isRequestQuantityChange;
  quantity_->setEnabled(typed);
  styleStepButton(minus_, !typed);
  styleStepButton(plus_, !typed);
  // setText() moves the cursor and drops the undo history, so the field is written only when the
  // model holds a different text. The price field below follows the same rule.
  if (quantity_->text().toStdString() != model_.quantityText) quantity_->setText(qs(model_.quantityText));
  numPad_->setVisible(typed);
  price_->setVisible(p.isRequestPriceChange);
  if (price_->text().toStdString() != model_.priceText) price_->setText(qs(model_.priceText));

  // The sections are built anew; the old ones go once the running press is over.
  if (sections_) {
    sections_->hide();
    // Taking the old widget out of its parent removes it from the layout at once, so old and new
    // sections never share it while the deletion is pending.
    sections_->setParent(nullptr);
    sections_->deleteLater();
  }
  // Everything below this widget lives only until the next redraw(). Handlers inside it should
  // hold ids or indexes, not pointers to sibling widgets.
  sections_ = new QWidget();
  sections_->setObjectName(QStringLiteral("sections"));
  auto* col = new QVBoxLayout(sections_);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("servis_tipi")));
  col->addWidget(getServiceTypes());
  if (p.isReleaseOrder) col->addWidget(releaseSection());
  if (p.isCookType) col->addWidget(cookingSection());
  if (!p.extraProduct.empty()) {
    col->addWidget(header(AppLocalizations::of("ekstralar")));
    col->addWidget(getExtraProducts());
  }
  if (!p.labelProduct.empty()) {
    col->addWidget(header(AppLocalizations::of("secimler")));
    col->addWidget(getLabels());
  }
  if (p.productTypeID == ProductTypes::SetMenu) {
    col->addWidget(header(AppLocalizations::of("set_menu")));
    for (const auto& group : model_.setMenuGroups()) {
      auto* title = new QLabel(qs(group.title), sections_);
      title->setTextFormat(Qt::PlainText);
      title->setStyleSheet(sheet::boldSize(20));
      col->addWidget(title);
      auto* rule = new QFrame(sections_);
      rule->setFrameShape(QFrame::HLine);
      rule->setFixedHeight(3);
      col->addWidget(rule);
      col->addWidget(getSetMenuProducts(group));
    }
  }
  for (std::size_t g = 0; g < p.productTagGroup.size(); ++g) {
    col->addWidget(header(qs(ProductPage::tagGroupHeader(p.productTagGroup[g])), fontW.size + 4, true));
    col->addWidget(getProductTags(g));
  }
  if (!p.additionalProducts.empty()) {
    col->addWidget(header(AppLocalizations::of("ilave_urunler")));
    col->addWidget(getAddtionalProducts());
    col->addWidget(getSelectedAddtionalProducts());
  }
  sectionsHost_->addWidget(sections_);
}

// Returns a label without a parent; the layout it is added to gives it one. Callers that skip the
// layout would have to delete it themselves.
QWidget* NewOrderProductState::header(const QString& text, double size, bool bold) {
  auto* bar = new QLabel(text);
  bar->setTextFormat(Qt::PlainText);
  bar->setAlignment(Qt::AlignCenter);
  // A copy, so the size and weight set here do not alter the shared fontW.
  TextStyle style = fontW;
  style.size = size;
  style.bold = bold;
  // style.css() is followed directly by the padding rule, so its text has to end with its own
  // semicolon.
  bar->setStyleSheet(QStringLiteral("background-color: %1; %2 padding: 6px;").arg(kDeepPurple, style.css()));
  return bar;
}

QWidget* NewOrderProductState::releaseSection() {
  auto* box = new QWidget();
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("mars")));
  auto* row = new QHBoxLayout();
  // Read once for the three buttons: 1 marks the command button, 2 the immediate one and 3 the
  // timed one. With mode 2, for example, only "release_now" turns red. The handlers change the
  // model and call redraw(), which builds this section again with the new mark.
  const int mode = model_.releaseHighlight();
  auto* command = choiceButton(AppLocalizations::of("komut_ile"), QStringLiteral("release_command"),
                               mode == 1 ? kRed : kOrange700, false, box);
  connect(command, &QPushButton::clicked, this, [this] {
    model_.releaseOnCommand();
    redraw();
  });
  auto* now = choiceButton(AppLocalizations::of("simdi"), QStringLiteral("release_now"), mode == 2 ? kRed : kOrange700,
                           false, box);
  connect(now, &QPushButton::clicked, this, [this] {
    model_.releaseNow();
    redraw();
  });
  row->addWidget(command);
  row->addWidget(now);
  // Products with isFireUpNoDirectPrint set are offered only the first two choices. arg() applies
  // to the "(%1)" part alone, so a percent sign in the translated text stays untouched; a
  // releaseOrderMinute of 15 makes the label end in "(15)".
  if (!model_.product.isFireUpNoDirectPrint) {
    const QString text =
        AppLocalizations::of("sureli") + QStringLiteral("(%1)").arg(model_.product.releaseOrderMinute);
    auto* timed = choiceButton(text, QStringLiteral("release_timed"), mode == 3 ? kRed800 : kOrange700, false, box);
    connect(timed, &QPushButton::clicked, this,
            [this] { ui::spawn(this, openFireUpTimer(), "NewOrderProduct.openFireUpTimer"); });
    row->addWidget(timed);
  }
  col->addLayout(row);
  return box;
}

QWidget* NewOrderProductState::cookingSection() {
  auto* box = new QWidget();
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("pisirme")));
  auto* row = new QHBoxLayout();
  const char* keys[] = {"az", "orta", "iyi"};
  // Ids start at 1 and the key array at 0, hence id - 1: id 2 takes "orta" and the object name
  // "cook_2". A cookTypeID outside 1 to 3 leaves all three buttons unmarked.
  for (std::int64_t id = 1; id <= 3; ++id) {
    const bool current = model_.product.cookTypeID == id;
    const QString colour = current ? (id == 3 ? kRed800 : kRed) : kOrange700;
    auto* b = choiceButton(AppLocalizations::of(QLatin1String(keys[id - 1])), QStringLiteral("cook_%1").arg(id), colour,
                           false, box);
    connect(b, &QPushButton::clicked, this, [this, id] {
      model_.setCookType(id);
      redraw();
    });
    row->addWidget(b);
  }
  col->addLayout(row);
  return box;
}

void NewOrderProductState::_onItemTapped(int index) {
  // Index 0 leaves through back() directly, without awaiting closeScale() as confirm() and leave()
  // do, and is ignored once one of those is closing the page. Every other index confirms.
  if (index == 0) {
    // "kapat": no answer.
    if (!closing_) back();
    return;
  }
  ui::spawn(this, confirm(), "NewOrderProduct.confirm");
}

// Copies the fields into the model, lets the model check them, and closes the page only if the
// check passes. A failed check returns before closing_ is set, so the user can correct the input
// and confirm again.
QCoro::Task<> NewOrderProductState::confirm() {
  if (closing_) co_return;
  QPointer<NewOrderProductState> self(this);
  // Reads the fields once more so that the check runs on exactly what is on screen.
  model_.quantityText = quantity_->text().toStdString();
  model_.priceText = price_->text().toStdString();
  model_.noteText = note_->text().toStdString();
  ProductPage::Confirmation c = model_.confirm();
  // The fields show the texts with their commas replaced.
  price_->setText(qs(model_.priceText));
  quantity_->setText(qs(model_.quantityText));
  if (!c.ok) {
    QString message;
    // The texts of all failed checks are joined into one message, so a single dialog reports them
    // together.
    for (const auto& key : c.failedKeys) message += AppLocalizations::of(qs(key));
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  redraw();
  // Set before the await, because the event loop runs while the scale closes and a second press
  // would otherwise start another exit.
  closing_ = true;
  co_await Router::current().closeScale(this);
  // The page may be destroyed during the await; from then on no member may be touched, and only
  // the guarded pointer can tell.
  if (!self) co_return;
  *result_ = model_.order;
  // The order has to be in *result_ before this call, since open() reads it as soon as its push
  // ends. The true passed here is not looked at by open().
  finish(true);
}

// Leaves result_ empty, which open() returns as no answer. The order of steps matches confirm():
// mark the page as closing, await the scale, check that the page still exists, then go.
QCoro::Task<> NewOrderProductState::leave() {
  if (closing_) co_return;
  closing_ = true;
  QPointer<NewOrderProductState> self(this);
  co_await Router::current().closeScale(this);
  if (!self) co_return;
  back();
}

bool NewOrderProductState::onBackRequested() {
  ui::spawn(this, leave(), "NewOrderProduct.leave");
  // Closing has to wait for the scale, so this only starts leave(), which calls back() itself when
  // it is done.
  return false;
}

QCoro::Task<> NewOrderProductState::openFireUpTimer() {
  QPointer<NewOrderProductState> self(this);
  Navigator* nav = navigator();
  if (!nav) co_return;
  // The model switches to timed release before the picker opens, and the redraw shows that
  // underneath. If the picker gives no answer, applyTimedRelease() is skipped and whatever was set
  // here stays.
  const std::int64_t minutes = model_.beginTimedRelease();
  redraw();
  std::optional<QVariant> v = co_await nav->push(new ReleaseSetTimer(static_cast<int>(minutes)));
  // self is tested first, because mounted() may not be called on a page destroyed while the picker
  // was open. An empty v means the picker closed without an answer.
  if (!self || !self->mounted() || !v) co_return;
  model_.applyTimedRelease(v->toInt());
  redraw();
}

// Runs its body once, however often it is called. The event filter goes first, so no tap can reach
// the model after model_.dispose().
void NewOrderProductState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  qApp->removeEventFilter(this);
  Router::current().disposeScale(this);
  model_.dispose();
}

// Reacts to mouse presses but never swallows them here: each event goes on to Page::eventFilter(),
// so the tapped widget still gets its normal handling unless the base class decides otherwise.
bool NewOrderProductState::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && !disposed_) {
    if (watched == price_) {
      // Tapping the price field empties it.
      model_.priceTapped();
      // The textChanged handler empties model_.priceText along with the field.
      price_->clear();
    } else if (watched == quantity_) {
      model_.quantityTapped();
      redraw();
      quantity_->setCursorPosition(quantity_->text().size());
    } else if (price_ && price_->hasFocus() && watched->isWidgetType()) {
      // A tap outside the focused price field while it is empty puts "0.00" in it.
      auto* w = static_cast<QWidget*>(watched);
      // The field's leading icon is a child widget of it, so the isAncestorOf() test keeps a tap
      // on the icon from counting as outside. The isWidgetType() test above is what makes the cast
      // valid, since an application-wide filter also sees objects that are not widgets.
      if (w != price_ && !price_->isAncestorOf(w) && price_->text().isEmpty()) {
        model_.priceFocusLost();
        // Shows the text the model has just set, which a plain model change would not bring to the
        // field.
        price_->setText(qs(model_.priceText));
      }
    }
  }
  return Page::eventFilter(watched, event);
}

// Each cell count is 12 divided by the columns a cell takes. A limit belongs to the wider class:
// 767 gives 2 cells, 768 gives 3, 992 gives 4 and 1200 gives 6. The page's own width counts, not
// the screen's.
int NewOrderProductState::tagCellsPerRow() const {
  const int w = width();
  if (w < 768) return 2;   // extra-small and small: 6 of 12 columns
  if (w < 992) return 3;   // medium: 4 columns
  if (w < 1200) return 4;  // large: 3 columns
  return 6;                // extra-large: 2 columns
}
