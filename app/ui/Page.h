// Pages: every screen, pop-up and dialog of the app is a Page on a Navigator.
//
// How a screen is written
// -----------------------
//   class MyPos : public Page {            // the page holds its state and widgets
//    public:
//     explicit MyPos(int areaId);          // build the widgets here; no requests
//    protected:
//     void afterFirstFrame() override {    // runs once, after the page is first shown
//       load();
//     }
//    private:
//     QCoro::Task<> load() {
//       ApiResult r = co_await RestApi().get("/api/table/getall", this);
//       ...                                // never runs once the page closed (ui::PageClosed)
//     }
//   };
//
//   // Open a page and wait for its answer (nullopt when it was left by its back arrow);
//   // it belongs to its opener and closes with it:
//   std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new MyPos(3));
//
//   // Inside the page: finish(value) closes it with a value, back() closes it with none.
//
// Names: where the design names a page and its state apart (`MyHomePage` and `HomeState`),
// the state is the Page subclass and the page name is an alias of it
// (`using MyHomePage = HomeState;`).
//
// Dialogs and pop-ups are pages of kind Dialog: they sit centred over a dimming barrier
// above the page that opened them. A tap on the barrier calls onBarrierTap(), which closes
// the dialog with no value when barrierDismissible is set and does nothing otherwise.
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class Navigator;

class Page : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Screen, Dialog };

  explicit Page(QWidget* parent = nullptr);
  ~Page() override;

  Kind kind() const { return kind_; }
  // Pages shown as dialogs: centred over a dimming barrier.
  void setKind(Kind k) { kind_ = k; }
  // A dialog shown as a bottom sheet: the barrier's full width, anchored to
  // its bottom edge, `heightFactor` of its height (at least what the content
  // needs, at most all of it).
  void setBottomSheet(double heightFactor) { sheetHeightFactor_ = heightFactor; }
  double bottomSheetHeightFactor() const { return sheetHeightFactor_; }
  bool barrierDismissible() const { return barrierDismissible_; }
  void setBarrierDismissible(bool b) { barrierDismissible_ = b; }

  // True from the moment the page is on a navigator until it is closed. The
  // page's waits end when it closes (platform/Lifetime.h): its coroutines
  // need no check of this after them.
  bool mounted() const { return mounted_; }
  bool isClosed() const { return closed_; }
  Navigator* navigator() const { return navigator_; }

  // Closes the page with a value / with none. A second close does nothing.
  void finish(const QVariant& value = QVariant());
  void back();

  // Called by the navigator when the barrier around a dialog is tapped.
  void barrierTapped() { onBarrierTap(); }

  // The answer the page closed with (set once it is closed).
  const std::optional<QVariant>& answer() const { return answer_; }

  // Called by the navigator after a language load: a page that puts texts
  // together itself shows them anew here. Texts bound with l10n::bind follow
  // by themselves.
  virtual void retranslate() {}

 Q_SIGNALS:
  // Emitted once when the page closes; hasValue is false for back().
  void closed(bool hasValue, const QVariant& value);

 protected:
  // Runs once on the app's task runner after the page was first shown.
  virtual void afterFirstFrame() {}
  // Runs once when the page closes, before it is removed.
  virtual void dispose() {}
  // The system back action (Escape); return false to refuse it.
  virtual bool onBackRequested() { return true; }
  // A tap on the barrier of a dialog.
  virtual void onBarrierTap();

  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class Navigator;
  void attach(Navigator* nav);
  void close(std::optional<QVariant> value);

  Kind kind_ = Kind::Screen;
  bool barrierDismissible_ = false;
  double sheetHeightFactor_ = 0;  // 0: a centred dialog
  bool mounted_ = false;
  bool closed_ = false;
  bool firstFrameQueued_ = false;
  QPointer<Navigator> navigator_;
  std::optional<QVariant> answer_;
};
