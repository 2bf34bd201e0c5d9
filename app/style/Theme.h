// Sizes and widget styles shared by every screen.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace theme {

// The smallest pressable control on a touch screen, in logical pixels, both
// ways; primary actions and keypad keys are larger.
inline constexpr int kMinTouch = 44;
inline constexpr int kPrimaryTouch = 48;
inline constexpr int kKeypadKey = 48;
// Text fields: at least kMinTouch high, their text at least this many pixels.
inline constexpr int kMinInputTextPx = 16;
// A row of a list the user taps.
inline constexpr int kMinRow = 44;
// A widget (or a parent of it) that shortens its text with "…" on purpose
// carries this property set to true; other texts must fit their room.
inline constexpr const char* kElidesProperty = "elidesOnPurpose";
// App bar and bottom bar heights, icon sizes.
inline constexpr int kAppBarHeight = 56;
inline constexpr int kBottomBarHeight = 64;
inline constexpr int kIcon = 24;
inline constexpr int kIconLarge = 40;
// Home tiles and the Home bar's message button.
inline constexpr int kIconTile = 30;

// A disabled button, in whatever style, is drawn at this opacity (see apply).
inline constexpr double kDisabledOpacity = 0.4;
inline constexpr const char* kDisabledLookProperty = "disabledLook";

// The base style sheet of the window: touch sizes for buttons, tabs, check
// boxes, combo boxes and menu items.
QString baseSheet();

// Gives `root` the base style sheet (its children and menus inherit it), and
// makes every disabled button of the program look disabled.
void apply(QWidget* root);

// A filled button in `background`, its text in the colour that reads on it.
QString filledButton(const QColor& background, int radius = 4);

// A bar (app bar, bottom bar) named `objectName` in `background` with its
// labels and buttons in the colour that reads on it.
QString bar(const QString& objectName, const QColor& background);

// A dialog's white surface with rounded corners, for the widget `objectName`.
QString dialogSurface(const QString& objectName);

}  // namespace theme
