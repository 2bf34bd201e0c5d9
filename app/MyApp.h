// The root application: the window's page stack with the login page as its
// home, the fixed locale, the app's texts and the session's theme. Every build
// also resets the user form's language list and appends the "Seçiniz" rows to
// its role and printer lists.
#pragma once

#include <QWidget>
#include <memory>

#include "Session/Startup.h"

struct InstalledRoutes;
class Navigator;

class MyApp final : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Kestrun POS";

  explicit MyApp(QWidget* parent = nullptr);
  ~MyApp() override;

  // The root while it exists (the error reporter shows its dialogs on it).
  static MyApp* instance();

  // MyApp.build: lists, locale, texts, theme and the login page as home.
  void build();

  Navigator* navigator() const { return navigator_; }
  const startup::LocaleId& appLocale() const { return locale_; }

  // The root's locale rule (see startup::resolveLocale).
  static startup::LocaleId localeResolution(const std::optional<startup::LocaleId>& asked,
                                            const std::optional<std::vector<startup::LocaleId>>& supported) {
    return startup::resolveLocale(asked, supported);
  }

 private:
  void applyTheme();

  Navigator* navigator_ = nullptr;
  // Every wing's routes, installed while the root exists.
  std::unique_ptr<InstalledRoutes> routes_;
  startup::LocaleId locale_{"tr", "TR"};
};
