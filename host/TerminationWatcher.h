// Turns SIGTERM and SIGINT (log-out, shutdown, Ctrl+C in a terminal) into a
// normal end of the program: the callback runs on the main thread, from the
// message loop, and destroys the window as a user's close would.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class TerminationWatcher : public QObject {
 public:
  explicit TerminationWatcher(std::function<void()> onTerminate);
  ~TerminationWatcher() override;

 private:
  std::function<void()> onTerminate_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
