// The display picker of the customer display: one button per display name
// that the dual-screen program wrote to "dualscreen/display.txt" under the
// current folder (names separated by ","; empty pieces are skipped, the
// others kept exactly as written). A tap closes it with that name (a
// QString); the back arrow closes it with none.
#pragma once

#include <QStringList>

#include "ui/Navigator.h"

class QGridLayout;

class ChooseDualScreenState final : public Page {
  Q_OBJECT
 public:
  explicit ChooseDualScreenState(QStringList displays = {});

  const QStringList& displays() const { return displays_; }
  // Appends the names of the display list file and redraws.
  void getTables();

  // The names of a display list text.
  static QStringList parseDisplays(const QString& text);
  static QString displayFile();

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  QStringList displays_;
  QGridLayout* grid_ = nullptr;
};

using ChooseDualScreen = ChooseDualScreenState;
