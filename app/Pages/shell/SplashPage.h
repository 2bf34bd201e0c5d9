// The register holder's cover: laid over the Home page on the terminal whose
// user holds the station's cash register. It shows the product's logo and
// name between the payment requests that other terminals relay; the cashier
// page opens above it and leaves it in place.
//
// While it is up the global `isSplashShown` is true. A tap closes it, except
// for users of type 3, for whom it stays.
#pragma once

#include "ui/Navigator.h"

class SplashPage final : public Page {
  Q_OBJECT
 public:
  explicit SplashPage(QWidget* parent = nullptr);
  ~SplashPage() override;

  using SplashPagesState = SplashPage;

  // The point size of the name: the base text size plus 20.
  static int nameFontSize();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dispose() override;
  bool onBackRequested() override { return false; }

 private:
  bool pressed_ = false;
};
