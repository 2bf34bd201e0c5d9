#include "QtMessageQueue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

QtMessageQueue::QtMessageQueue() {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QCoreApplication::instance()->installEventFilter(this);
}

QtMessageQueue::~QtMessageQueue() {
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void QtMessageQueue::PostQuit() {
  QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}

bool QtMessageQueue::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
    quit_ = true;
    return true;  // the pump takes it; the application does not act on it
  }
  return false;
}

void QtMessageQueue::FlushDeferredDeletes() {
  // No QEventLoop::exec() runs in the program, so objects given to
  // deleteLater() are deleted here, between two messages.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtMessageQueue::Wait(std::optional<std::chrono::milliseconds> timeout) {
  if (quit_) return;
  if (timeout && timeout->count() == 0) return;
  auto* dispatcher = QThread::currentThread()->eventDispatcher();
  if (!dispatcher) return;
  // The dispatcher sleeps until something arrives and dispatches what woke
  // it; the pump services the engines right after.
  if (timeout) wake_.start(int(std::min<std::int64_t>(timeout->count(), 0x7FFFFFFF)));
  dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
  FlushDeferredDeletes();
}

MessageQueue::Take QtMessageQueue::TakeAndDispatch() {
  if (quit_) {
    quit_ = false;
    return Take::Quit;
  }
  auto* dispatcher = QThread::currentThread()->eventDispatcher();
  if (!dispatcher) return Take::Empty;
  const bool processed = dispatcher->processEvents(QEventLoop::AllEvents);
  FlushDeferredDeletes();
  if (quit_) {
    quit_ = false;
    return Take::Quit;
  }
  return processed ? Take::Dispatched : Take::Empty;
}
