// The page stack of a window: screens, pop-ups and dialogs (see Page.h for how a
// screen is written).
#pragma once

// moc cannot parse the C++20 library headers: keep them out of its sight.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/Lifetime.h"
#include "ui/Page.h"

// The answer of a pushed page; co_await it, or ignore it for a fire-and-forget push.
// The wait for a page pushed with an opener throws ui::PageClosed when the
// opener's page closed first (its pop-ups close with it).
class PageFuture {
 public:
  struct State {
    bool done = false;
    bool openerEnded = false;
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;
    std::unique_ptr<ui::EndWatch> opener;
  };
  explicit PageFuture(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool done() const { return state_->done; }
  const std::optional<QVariant>& value() const { return state_->value; }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<> h) noexcept { state_->waiter = h; }
  std::optional<QVariant> await_resume() const {
    if (state_->openerEnded) throw ui::PageClosed();
    return state_->value;
  }

 private:
  friend class Navigator;
  std::shared_ptr<State> state_;
};

class Navigator final : public QWidget {
  Q_OBJECT
 public:
  explicit Navigator(QWidget* parent = nullptr);
  ~Navigator() override;

  // The navigator a widget lives on (nullptr when none).
  static Navigator* of(const QWidget* w);

  // Shows a page on top for `opener` (a page or a widget of one); the future
  // completes when the page closes. The page belongs to its opener: when the
  // opener's page closes (or the opener is destroyed) the page closes too and
  // the wait throws ui::PageClosed; an opener that closed already shows
  // nothing. Pop-ups, dialogs, pickers and screens a page opens are pushed so.
  PageFuture push(const QObject* opener, Page* page);
  // Shows a page on top that belongs to no other page (the first screen of a
  // window, a test's page). Kept for callers that name no opener yet; they
  // guard their own resumption.
  PageFuture push(Page* page);
  // Shows a page in place of the top page (the top page closes with no value, and
  // a back action cannot return to it).
  PageFuture pushReplacement(Page* page);
  // Closes every page and shows this one alone.
  PageFuture pushAndRemoveAll(Page* page);
  // Closes the top page with no value, as its back arrow does.
  void pop();

  Page* top() const { return pages_.isEmpty() ? nullptr : pages_.last(); }
  const QList<Page*>& pages() const { return pages_; }
  // The layer above every page (loading overlay, notices).
  QWidget* overlayLayer() const { return overlay_; }
  // Shows every open page (and the overlay layer) in the loaded language:
  // bound texts (ui/LocalizedText.h) and each page's retranslate(). Runs
  // after every language load.
  void retranslatePages();

 Q_SIGNALS:
  void pagesChanged();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class Page;
  PageFuture attach(Page* page);
  void pageClosed(Page* page);
  void relayout();

  QList<Page*> pages_;
  QWidget* overlay_ = nullptr;
  bool destroying_ = false;
  int languageListener_ = 0;
};
