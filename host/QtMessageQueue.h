// The message queue of the program's main thread on Qt: the window messages
// are the Qt events of the thread, and the quit message is QEvent::Quit sent
// or posted to the application (PostQuit). No QEventLoop::exec() runs, so
// QCoreApplication::quit() and exit() do not end the program: the app ends it
// by destroying the window (window manager channel, "destroy").
#pragma once

#include <QObject>
#include <QTimer>

#include "MessagePump.h"

class QtMessageQueue : public QObject, public MessageQueue {
 public:
  QtMessageQueue();
  ~QtMessageQueue() override;

  void Wait(std::optional<std::chrono::milliseconds> timeout) override;
  Take TakeAndDispatch() override;

  // Posts the quit message; the pump ends when it reaches it.
  static void PostQuit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FlushDeferredDeletes();
  QTimer wake_;
  bool quit_ = false;
};
