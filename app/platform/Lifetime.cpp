#include "platform/Lifetime.h"

#include <QDebug>
#include <QTimer>
#include <QVariant>

namespace ui {

namespace {

// The holder keeps a token child under this property while its work goes
// on; ending the lifetime deletes the token and leaves a null in its place.
constexpr const char* kTokenProperty = "_kestrun_lifetime";

// The token of `o` when it is a holder: {true, token or nullptr once ended}.
std::pair<bool, QObject*> tokenOf(const QObject* o) {
  const QVariant v = o->property(kTokenProperty);
  if (!v.isValid()) return {false, nullptr};
  return {true, v.value<QObject*>()};
}

}  // namespace

void holdLifetime(QObject* holder) {
  if (!holder || tokenOf(holder).first) return;
  auto* token = new QObject(holder);
  token->setObjectName(QStringLiteral("_lifetime"));
  holder->setProperty(kTokenProperty, QVariant::fromValue<QObject*>(token));
}

void endLifetime(QObject* holder) {
  if (!holder) return;
  const auto [held, token] = tokenOf(holder);
  if (!held || !token) return;
  holder->setProperty(kTokenProperty, QVariant::fromValue<QObject*>(nullptr));
  delete token;  // its destroyed signal ends the watches
}

bool lifetimeEnded(const QObject* owner) {
  for (const QObject* o = owner; o; o = o->parent()) {
    const auto [held, token] = tokenOf(o);
    if (held && !token) return true;
  }
  return false;
}

EndWatch::EndWatch(const QObject* owner, std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
  if (!owner) return;
  if (lifetimeEnded(owner)) {
    ended_ = true;
    return;
  }
  auto fireOnce = [this](QObject*) { fire(); };
  links_.push_back(QObject::connect(owner, &QObject::destroyed, fireOnce));
  for (const QObject* o = owner; o; o = o->parent()) {
    const auto [held, token] = tokenOf(o);
    if (held && token) links_.push_back(QObject::connect(token, &QObject::destroyed, fireOnce));
  }
}

EndWatch::~EndWatch() {
  stop();
}

void EndWatch::stop() {
  for (const QMetaObject::Connection& c : links_) QObject::disconnect(c);
  links_.clear();
}

void EndWatch::fire() {
  if (ended_) return;
  ended_ = true;
  stop();
  // The callback may destroy this watch: move it out first.
  std::function<void()> f = std::move(onEnd_);
  if (f) f();
}

namespace detail {

void reportDetachedError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qWarning().noquote() << "work of a closed page ended with an error:" << e.what();
  } catch (...) {
    qWarning().noquote() << "work of a closed page ended with an error";
  }
}

void postResume(std::function<void()> fn) {
  // On the next turn of the event loop, as an aborted request resumes.
  QTimer::singleShot(0, std::move(fn));
}

}  // namespace detail

}  // namespace ui
