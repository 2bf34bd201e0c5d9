// The program's top-level window: opens at an origin and size given in
// logical pixels (scaled by the DPI of the screen nearest the origin), keeps
// one child (the content) filling its client area, gives the content the
// keyboard focus on activation, and posts the quit message when it is
// destroyed if asked to. Every event of the window passes HandleMessage
// first; a subclass may consume it.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QEvent;
class QScreen;
#include <QWidget>

class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Opens the window (visible at once). Returns false when it could not be
  // made or OnCreated refused.
  bool Open(const QString& title, Point origin, Size size);
  // Runs OnDestroying and destroys the window if there is one.
  void Close();
  // Destroys the window now, as the system does at the end of a session:
  // no close request is offered first. Runs the destroy handling.
  void Destroy();
  QRect ClientArea() const;
  void SetContent(QWidget* content);
  void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
  QWidget* GetHandle() const;
  QWidget* GetContent() const { return content_; }

  // A value in logical pixels scaled for a screen of `dpi` dots per inch
  // (96 is 100 %), the fraction cut off.
  static int Scale(int logical, int dpi);
  // The screen that holds `point`, or else the one closest to it.
  static QScreen* ScreenNearest(const QPoint& point);
  // The screen's dots per inch as the system reports them (96 at 100 %).
  static int DpiOf(const QScreen* screen);

  // Posted to the window: destroy it (as Destroy()). Used by plug-ins, which
  // only see the window.
  static int DestroyRequestEventType();

 protected:
  // Returns true when the event was handled and must go no further; for a
  // close request that means the close is refused.
  virtual bool HandleMessage(QEvent* event);
  virtual bool OnCreated() { return true; }
  virtual void OnDestroying() {}

 private:
  class Frame;
  friend class Frame;
  void HandleDestroy();

  bool quitWhenClosed_ = false;
  Frame* window_ = nullptr;
  QPointer<QWidget> content_;
};
