// The weighing-scale input of the two order-entry screens that edit a
// product sold by weight: the product page and the wide screen's panel.
//
// Each page gets one input object (a child of the page, made on first use):
// it chooses the scale (scalechoice), reaches it (a network scale over TCP;
// a serial scale through the bridge program: on the product page the bridge
// started detached and read on 127.0.0.1, on the wide screen an attached
// bridge read line by line), reads the weights and writes the net weight
// (reading minus the session's tare) into the page's product through
// page->setWeighedQuantity. A net weight below 0 is not applied: a notice
// says so.
//
// On the wide screen an input belongs to the panel set-up it was started
// for (the page's panelGeneration): readings and a late scale choice for
// an earlier set-up are dropped, so the weights of one product never reach
// the next one.
//
// The tare widgets ("Dara Sıfırla", shown only while the tare is above 0,
// and "Dara Al") follow the session's tare by themselves.
//
// Notices (5 s, at the bottom of the window): "scaleNotice" with its text
// "scaleNoticeText" and icon "scaleNoticeIcon" (property "icon": the Icon).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Users.h"
#include "platform/scale/ScaleText.h"
#include "style/Icons.h"

class NewOrderExpandedState;
class NewOrderProductState;
class QWidget;

namespace scale {
class BridgeProcess;
class ScaleConnection;
}  // namespace scale

namespace scaleui {

inline constexpr const char* kConnectFailed = "Teraziye bağlantı sağlanamadı.";
inline constexpr const char* kTakeTare = "Dara Al";
inline constexpr const char* kResetTare = "Dara Sıfırla";
inline constexpr const char* kResetTareQuestion = "Darayı sıfırlamak istediğinizden emin misiniz?";

// How long a notice stays.
inline constexpr int kNoticeMs = 5000;

// Shows a notice at the bottom of the window of `context` for 5 s. A notice
// still shown there takes the new text and starts its 5 s again.
void showNotice(QWidget* context, const QString& text, Icon icon);

// The product page's scale input.
class ProductScaleInput final : public QObject {
  Q_OBJECT
 public:
  explicit ProductScaleInput(NewOrderProductState* page);
  ~ProductScaleInput() override;

  // The page's input (made on first use).
  static ProductScaleInput* of(NewOrderProductState* page);

  // Chooses the scale and connects it; does not wait.
  void start();
  // Ends the input: the connection closes, a choice still running connects
  // nothing. The bridge program is left running.
  void close();

  // One frame of text from the scale.
  void messageTeraziReceived(const QString& frame);

  double lastWeight() const { return lastWeight_; }
  bool connected() const;

 private:
  QCoro::Task<> run();
  QCoro::Task<> connectScale(Scale s);
  // Brings the bridge up for the serial port: nullopt when it answers (or was
  // started), else the start's error.
  QCoro::Task<std::optional<std::string>> startTeraziReader(QString serialPort);

  QPointer<NewOrderProductState> page_;
  scale::ScaleConnection* link_ = nullptr;
  QString buffer_;
  double lastWeight_ = 0;
  bool closed_ = false;
};

// The wide screen's scale input; it lives as long as the screen, so the last
// weight read stays from one panel product to the next.
class WideScaleInput final : public QObject {
  Q_OBJECT
 public:
  explicit WideScaleInput(NewOrderExpandedState* page);
  ~WideScaleInput() override;

  static WideScaleInput* of(NewOrderExpandedState* page);

  // Starts the input for the panel's product (the page's current set-up).
  void start();
  // Ends it: the connection, the output lines and the bridge program.
  void stop();

  // A piece of text for the set-up `generation`.
  void messageTeraziReceived(const QString& text, int generation);

  double lastWeight() const { return lastWeight_; }
  scale::BridgeProcess* bridge() const { return bridge_; }
  bool connected() const;

 private:
  QCoro::Task<> run(int generation);
  void connectScale(const Scale& s, int generation);
  bool current(int generation) const;

  QPointer<NewOrderExpandedState> page_;
  scale::ScaleConnection* link_ = nullptr;
  scale::BridgeProcess* bridge_ = nullptr;
  scale::WideTextBuffer buffer_;
  double lastWeight_ = 0;
  int generation_ = -1;  // the set-up the running input belongs to
};

// The tare buttons: "Dara Sıfırla" then "Dara Al". `lastWeight` answers the
// weight "Dara Al" takes.
std::vector<QWidget*> tareButtons(QWidget* page, std::function<double()> lastWeight,
                                  QWidget* parent = nullptr);

// ---- the two order-entry screens' scale input (ScaleHooks.cpp) -------------

// The wide screen: the tare buttons of the panel's product sold by weight, in
// one row built into `parent` (object name "tareButtons"); the input started
// when the panel shows such a product, stopped when the panel's line changes
// or the screen closes (only an input made before ends).
QWidget* wideTareButtons(NewOrderExpandedState* page, QWidget* parent);
void startWideScale(NewOrderExpandedState* page);
void stopWideScale(NewOrderExpandedState* page);

// The product page: the scale chosen and connected after the first frame;
// the input ended before the page closes and when it goes away (must not
// wait); the tare actions of the app bar. The scale writes the net weight
// into the page's working product (page->setWeighedQuantity(kg)).
void startProductScale(NewOrderProductState* page);
void closeProductScale(NewOrderProductState* page);
std::vector<QWidget*> productTareActions(NewOrderProductState* page);

}  // namespace scaleui
