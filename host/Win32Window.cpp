#include "Win32Window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <limits>

#include "QtMessageQueue.h"

class Win32Window::Frame : public QWidget {
 public:
  explicit Frame(Win32Window* owner) : owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
  }
  void Detach() { owner_ = nullptr; }

 protected:
  bool event(QEvent* event) override {
    if (!owner_) return QWidget::event(event);
    if (event->type() == QEvent::Type(DestroyRequestEventType())) {
      owner_->Destroy();
      return true;
    }
    if (owner_->HandleMessage(event)) {
      // A close request handled while the window still stands was refused;
      // one that destroyed the window (owner detached) was granted.
      if (event->type() == QEvent::Close) event->setAccepted(owner_ == nullptr);
      return true;
    }
    return QWidget::event(event);
  }

 private:
  Win32Window* owner_;
};

Win32Window::Win32Window() = default;

Win32Window::~Win32Window() {
  Close();
}

int Win32Window::DestroyRequestEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

int Win32Window::Scale(int logical, int dpi) {
  const double scaled = double(logical) * double(dpi) / 96.0;
  return int(std::trunc(scaled));
}

QScreen* Win32Window::ScreenNearest(const QPoint& point) {
  QScreen* best = nullptr;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    if (g.contains(point)) return screen;
    const long long dx = point.x() < g.left()    ? g.left() - point.x()
                         : point.x() > g.right() ? point.x() - g.right()
                                                 : 0;
    const long long dy = point.y() < g.top()      ? g.top() - point.y()
                         : point.y() > g.bottom() ? point.y() - g.bottom()
                                                  : 0;
    const long long d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = screen;
    }
  }
  return best ? best : QGuiApplication::primaryScreen();
}

int Win32Window::DpiOf(const QScreen* screen) {
  if (!screen) return 96;
  // Qt reports the logical DPI net of its own scaling; the system's figure
  // includes it.
  const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
  return dpi > 0 ? int(std::lround(dpi)) : 96;
}

bool Win32Window::Open(const QString& title, Point origin, Size size) {
  Close();

  QScreen* screen = ScreenNearest(QPoint(origin.x, origin.y));
  if (!screen) return false;
  const int dpi = DpiOf(screen);
  // Physical pixels first, as the system counts them; Qt places widgets in
  // its own device-independent pixels, so divide its scale back out.
  const double ratio = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
  const QPoint pos(int(std::lround(Scale(origin.x, dpi) / ratio)),
                   int(std::lround(Scale(origin.y, dpi) / ratio)));
  const QSize outer(int(std::lround(Scale(size.width, dpi) / ratio)),
                    int(std::lround(Scale(size.height, dpi) / ratio)));

  window_ = new Frame(this);
  window_->setWindowTitle(title);
  window_->move(pos);
  window_->resize(outer);
  window_->show();
  // The size is the outer size, frame included: take the frame off once the
  // window system has told us how large it is.
  const QRect frame = window_->frameGeometry();
  const QRect client = window_->geometry();
  const QSize margins(frame.width() - client.width(), frame.height() - client.height());
  if (!margins.isEmpty() && margins.width() < outer.width() && margins.height() < outer.height())
    window_->resize(outer - margins);

  return OnCreated();
}

void Win32Window::Close() {
  OnDestroying();
  if (window_) {
    Frame* frame = window_;
    window_ = nullptr;
    frame->Detach();
    frame->hide();
    delete frame;
  }
}

void Win32Window::Destroy() {
  if (!window_) return;
  Frame* frame = window_;
  frame->Detach();
  HandleDestroy();
  frame->hide();
  // This may run inside one of the frame's own events: let Qt delete it
  // after the event.
  frame->deleteLater();
}

void Win32Window::HandleDestroy() {
  window_ = nullptr;
  Close();
  if (quitWhenClosed_) QtMessageQueue::PostQuit();
}

QRect Win32Window::ClientArea() const {
  return window_ ? window_->rect() : QRect();
}

QWidget* Win32Window::GetHandle() const {
  return window_;
}

void Win32Window::SetContent(QWidget* content) {
  content_ = content;
  if (!window_ || !content) return;
  content->setParent(window_);
  content->setGeometry(window_->rect());
  content->show();
  content->setFocus();
}

bool Win32Window::HandleMessage(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Nobody refused the close request: the window goes.
      Destroy();
      return true;
    case QEvent::Resize:
      if (content_ && window_) content_->setGeometry(window_->rect());
      return false;
    case QEvent::WindowActivate:
      if (content_) content_->setFocus();
      return false;
    default:
      return false;
  }
}
