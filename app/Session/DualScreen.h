// The customer-facing second screen: a side program (dualscreen/
// KestrunPOSDualScreen.exe under the program's folder) started with the
// display's name, then fed with templates ("Slider", "NewOrder", "Exit") by
// HTTP POST to 127.0.0.1:<port>/api/service/update. Posts are fire-and-forget;
// their answers and errors go to the debug output only.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <string>

#include "Models/DualScreenTemplate.h"

namespace Utulity {

inline constexpr const char* kDualScreenProgram = "\\dualscreen\\KestrunPOSDualScreen.exe";
inline constexpr const char* kDualScreenStartError = "İkincil ekran acılamıyor.";

// When the dual screen is active: loads the branch's slides into
// `dualScreenSlider`, then starts the program with `display` as its only
// argument. A start failure is shown over `context` when given.
QCoro::Task<void> dualscreen_slider_load(std::string display, QObject* context = nullptr);
// When the dual screen is active: sends the "Slider" template.
void dualscreen_slider();
// Sends the "Exit" template, active or not.
void dualscreen_slider_exit();

// The "Slider" template's data text from the current slides.
std::string sliderData();

}  // namespace Utulity

class DualScreenTemplate_DataUpload {
 public:
  static constexpr quint16 kDefaultPort = 9001;
  // Posts the template without waiting for the answer.
  static void upload(const DualScreenTemplate& t);
  // Posts and completes when the answer (or the error) arrived.
  static QCoro::Task<void> uploadAndWait(DualScreenTemplate t);

  // The loopback port of the program (tests move it).
  static quint16 port();
  static void setPort(quint16 port);
};
