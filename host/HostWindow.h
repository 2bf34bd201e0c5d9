// The program's main window: once it exists it creates the engine with a view
// the size of its client area, registers the native plug-ins with the engine,
// hands the engine to the message pump and puts the view in its client area.
// Every window event is offered to the engine first. When the window is
// destroyed the engine leaves the pump and is then released.
#pragma once

#include <QString>
#include <memory>

#include "EngineLibrary.h"
#include "EngineProject.h"
#include "MessagePump.h"
#include "Win32Window.h"

class HostWindow : public Win32Window {
 public:
  HostWindow(MessagePump& pump, const EngineProject& project, EngineLoader loader = LoadEngineLibrary);
  ~HostWindow() override;

  ViewController* GetViewController() const { return viewController_.get(); }
  // Why the engine could not be made (empty when it was).
  const QString& LastError() const { return lastError_; }

 protected:
  bool OnCreated() override;
  bool HandleMessage(QEvent* event) override;
  void OnDestroying() override;

 private:
  MessagePump& pump_;
  EngineProject project_;
  EngineLoader loader_;
  std::unique_ptr<ViewController> viewController_;
  QString lastError_;
};

// The window event the engine is offered for a Qt event of the top-level
// window, if any (type 0: none).
KestrunWindowEvent ToWindowEvent(const QEvent* event, const QWidget* window);
