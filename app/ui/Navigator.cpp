#include "ui/Navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "ui/LocalizedText.h"

namespace {

// The dimming layer under a dialog page; the dialog sits centred on it.
class Barrier final : public QWidget {
  Q_OBJECT
 public:
  Barrier(QWidget* parent, Page* page) : QWidget(parent), page_(page) {
    setAttribute(Qt::WA_NoSystemBackground);
    // A dialog that sizes itself later (on show, or as its content grows)
    // stays centred.
    if (page) page->installEventFilter(this);
  }
  void layoutDialog() {
    if (!page_) return;
    if (const double factor = page_->bottomSheetHeightFactor(); factor > 0) {
      const int wanted = static_cast<int>(height() * factor);
      const int h = std::clamp(std::max(wanted, page_->minimumSizeHint().height()), 5, std::max(5, height()));
      page_->setGeometry(QRect(0, height() - h, width(), h));
      return;
    }
    // A dialog never runs past the screen: a minimum larger than it gives way.
    if (page_->minimumWidth() > width() || page_->minimumHeight() > height())
      page_->setMinimumSize(page_->minimumSize().boundedTo(size()));
    // The size it will take: its wish within its own minimum and maximum, so
    // that a fixed or bounded dialog is centred at the size it really has.
    QSize hint = page_->sizeHint().expandedTo(page_->minimumSizeHint()).expandedTo(page_->minimumSize());
    hint = hint.boundedTo(page_->maximumSize()).boundedTo(size()).expandedTo(QSize(5, 5));
    page_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
  }
  // Centres the dialog at the size it has.
  void centreDialog() {
    if (!page_ || page_->bottomSheetHeightFactor() > 0) return;
    const QPoint at((width() - page_->width()) / 2, (height() - page_->height()) / 2);
    if (page_->pos() != at) page_->move(at);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
  }
  void resizeEvent(QResizeEvent*) override { layoutDialog(); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (page_ && watched == page_ && e->type() == QEvent::Resize) centreDialog();
    return QWidget::eventFilter(watched, e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (page_ && !page_->geometry().contains(e->position().toPoint())) tapped_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (tapped_ && page_ && !page_->geometry().contains(e->position().toPoint())) {
      tapped_ = false;
      page_->barrierTapped();
    }
    tapped_ = false;
  }

 private:
  QPointer<Page> page_;
  bool tapped_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// Page

Page::Page(QWidget* parent) : QWidget(parent) {
  // The page's waits end when it closes (platform/Lifetime.h).
  ui::holdLifetime(this);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

Page::~Page() = default;

void Page::finish(const QVariant& value) {
  close(value);
}
void Page::back() {
  close(std::nullopt);
}

void Page::onBarrierTap() {
  if (barrierDismissible_) back();
}

void Page::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && mounted_) {
    if (kind_ == Kind::Dialog && !barrierDismissible_) return;
    if (onBackRequested()) back();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Page::attach(Navigator* nav) {
  navigator_ = nav;
  mounted_ = true;
  if (!firstFrameQueued_) {
    firstFrameQueued_ = true;
    QPointer<Page> self(this);
    TaskRunner::instance().post([self] {
      if (self && self->mounted_) self->afterFirstFrame();
    });
  }
}

void Page::close(std::optional<QVariant> value) {
  if (closed_) return;
  closed_ = true;
  mounted_ = false;
  answer_ = std::move(value);
  dispose();
  // Ends every wait the page owns: its requests, delays and device calls
  // throw ui::PageClosed, the pop-ups it opened close.
  ui::endLifetime(this);
  Q_EMIT closed(answer_.has_value(), answer_.value_or(QVariant()));
  if (navigator_) navigator_->pageClosed(this);
}

// ---------------------------------------------------------------------------
// Navigator

namespace {
// Shows the overlay layer only while it holds a widget (a snack bar, the
// loading overlay): an empty layer over the whole window would make every
// scroll and move of the pages below it paint all it uncovers anew, since
// a widget under another cannot be moved by copying its pixels.
class OverlayPresence final : public QObject {
 public:
  explicit OverlayPresence(QWidget* layer) : QObject(layer), layer_(layer) {
    layer->installEventFilter(this);
    layer->setVisible(holdsWidget());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == layer_ && (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved)) {
      const bool holds = holdsWidget();
      if (holds != !layer_->isHidden()) layer_->setVisible(holds);
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  bool holdsWidget() const {
    for (QObject* c : layer_->children())
      if (c && c->isWidgetType()) return true;
    return false;
  }
  QWidget* layer_;
};
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
  overlay_ = new QWidget(this);
  overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay_->setAttribute(Qt::WA_NoSystemBackground);
  overlay_->setGeometry(rect());
  overlay_->raise();
  new OverlayPresence(overlay_);
  // A language load redraws every open page in the new language.
  QPointer<Navigator> self(this);
  languageListener_ = AppLocalizations::instance().addListener([self] {
    if (self) self->retranslatePages();
  });
}

void Navigator::retranslatePages() {
  const QList<Page*> pages = pages_;
  for (Page* p : pages) {
    l10n::refresh(p);
    p->retranslate();
  }
  l10n::refresh(overlay_);
}

Navigator::~Navigator() {
  AppLocalizations::instance().removeListener(languageListener_);
  // The pages close with the window, bottom first, so that what they own
  // ends (a wait for a pop-up of a closing page throws ui::PageClosed). A
  // wait for a page pushed without an opener is never resumed: nothing is
  // left for it to come back to.
  destroying_ = true;
  blockSignals(true);
  const QList<Page*> pages = pages_;
  for (Page* p : pages) p->close(std::nullopt);
  for (Page* p : pages) p->disconnect(this);
}

Navigator* Navigator::of(const QWidget* w) {
  for (const QWidget* x = w; x; x = x->parentWidget()) {
    if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(x))) return nav;
    if (auto* page = qobject_cast<const Page*>(x); page && page->navigator()) return page->navigator();
  }
  return nullptr;
}

PageFuture Navigator::attach(Page* page) {
  auto state = std::make_shared<PageFuture::State>();
  QObject::connect(page, &Page::closed, this, [this, state](bool has, const QVariant& v) {
    state->done = true;
    if (has) state->value = v;
    if (destroying_ && !state->openerEnded) return;
    if (auto h = state->waiter) {
      state->waiter = nullptr;
      // Resume the waiting caller from the task queue, not from inside close().
      TaskRunner::instance().post([h] { h.resume(); });
    }
  });
  if (page->kind() == Page::Kind::Dialog) {
    auto* barrier = new Barrier(this, page);
    page->setParent(barrier);
    barrier->setGeometry(rect());
    barrier->show();
  } else {
    page->setParent(this);
    page->setGeometry(rect());
    // A screen covers what lies below it, also where it draws nothing itself;
    // a see-through one (a cover) paints its own veil over the screen below.
    if (!page->testAttribute(Qt::WA_TranslucentBackground)) page->setAutoFillBackground(true);
  }
  pages_.append(page);
  page->attach(this);
  relayout();
  page->show();
  page->setFocus();
  Q_EMIT pagesChanged();
  return PageFuture(state);
}

PageFuture Navigator::push(Page* page) {
  return attach(page);
}

PageFuture Navigator::push(const QObject* opener, Page* page) {
  if (!opener) return attach(page);
  if (ui::lifetimeEnded(opener)) {
    // The opener is closing: nothing opens for it, its wait ends.
    auto state = std::make_shared<PageFuture::State>();
    state->done = true;
    state->openerEnded = true;
    page->deleteLater();
    return PageFuture(state);
  }
  PageFuture f = attach(page);
  std::weak_ptr<PageFuture::State> weak = f.state_;
  QPointer<Page> pushed(page);
  f.state_->opener = std::make_unique<ui::EndWatch>(opener, [weak, pushed] {
    if (auto s = weak.lock()) s->openerEnded = true;
    if (pushed) pushed->back();
  });
  return f;
}

PageFuture Navigator::pushReplacement(Page* page) {
  Page* old = top();
  PageFuture f = attach(page);
  if (old) {
    // Remove it from under the new page without showing what lies below.
    old->close(std::nullopt);
  }
  return f;
}

PageFuture Navigator::pushAndRemoveAll(Page* page) {
  const QList<Page*> old = pages_;
  PageFuture f = attach(page);
  for (auto it = old.rbegin(); it != old.rend(); ++it) (*it)->close(std::nullopt);
  return f;
}

void Navigator::pop() {
  if (Page* p = top()) p->back();
}

void Navigator::pageClosed(Page* page) {
  pages_.removeOne(page);
  QWidget* holder = page->kind() == Page::Kind::Dialog ? page->parentWidget() : page;
  if (holder && holder != this) {
    holder->hide();
    holder->deleteLater();
  }
  relayout();
  if (Page* t = top()) t->setFocus();
  Q_EMIT pagesChanged();
}

void Navigator::relayout() {
  // Show the topmost opaque screen and everything above it (dialogs and
  // see-through covers); hide what lies below. A cover left over a hidden
  // screen would show whatever the window held there before.
  qsizetype firstVisible = 0;
  for (qsizetype i = pages_.size() - 1; i >= 0; --i) {
    if (pages_[i]->kind() == Page::Kind::Screen && !pages_[i]->testAttribute(Qt::WA_TranslucentBackground)) {
      firstVisible = i;
      break;
    }
  }
  for (qsizetype i = 0; i < pages_.size(); ++i) {
    Page* p = pages_[i];
    QWidget* holder = p->kind() == Page::Kind::Dialog ? p->parentWidget() : p;
    holder->setGeometry(rect());
    if (auto* b = dynamic_cast<Barrier*>(holder)) b->layoutDialog();
    holder->setVisible(i >= firstVisible);
    holder->raise();
  }
  overlay_->setGeometry(rect());
  overlay_->raise();
}

void Navigator::resizeEvent(QResizeEvent*) {
  relayout();
}

#include "Navigator.moc"
