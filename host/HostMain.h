// The program's start-up after the process is prepared: opens the main
// window with the engine inside, runs the message pump until the window is
// destroyed and returns the exit code (0 after a normal close, 1 when the
// window, the engine or its view could not be made).
#pragma once

#include <QRect>
#include <QString>

inline constexpr const char* kWindowTitle = "KestrunPOS";
inline constexpr int kWindowOriginX = 10;
inline constexpr int kWindowOriginY = 10;
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 720;

// Where the window opens on a screen whose available area (without task
// bars) is `available`: at the origin and size above when the screen holds
// them whole, otherwise filling the available area, so that no edge of the
// window runs off a small screen (a 1024x600 terminal).
QRect FitWindow(const QRect& available);

// `programDirectory`: the absolute folder of the KestrunPOS executable.
int RunHost(const QString& programDirectory);
