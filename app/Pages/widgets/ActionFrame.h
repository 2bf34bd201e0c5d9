// The frame of the Order page's full-screen pop-ups (refund, treat, waste,
// temporary table): a title bar with a back arrow, a white scrolling body and
// a bottom bar on the theme's primary colour with "kapat" and "tamam".
#pragma once

#include <QString>

class QToolButton;
class QVBoxLayout;
class QWidget;

namespace PopUp {

struct ActionFrame {
  QToolButton* back = nullptr;
  QVBoxLayout* body = nullptr;   // the body's column; add rows here
  QToolButton* close = nullptr;  // bottom item 0
  QToolButton* ok = nullptr;     // bottom item 1
};

// Builds the frame into `page` (which gets the layout). Object names start
// with `prefix`: prefix + "Back", "Title", "Close", "Ok".
ActionFrame makeActionFrame(QWidget* page, const QString& prefix, const QString& title);

}  // namespace PopUp
