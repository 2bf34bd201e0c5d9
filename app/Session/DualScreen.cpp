#include "Session/DualScreen.h"

#include <QDebug>
#include <QDir>

#include "Data/RestApi.h"
#include "Models/DualScreenSlider.h"
#include "Session/CatalogueCache.h"
#include "Session/Session.h"
#include "platform/json/Record.h"
#include "platform/process/ProgramLauncher.h"

namespace {

quint16& portSetting() {
  static quint16 port = DualScreenTemplate_DataUpload::kDefaultPort;
  return port;
}

// One slide as the back office lists it.
struct SlideRow {
  std::string fileName;
  static SlideRow fromJson(rec::Element e) {
    rec::Reader r(e, "DualScreenSlider");
    SlideRow s;
    r.opt("fileName", s.fileName);
    return s;
  }
};

}  // namespace

namespace Utulity {

std::string sliderData() {
  return DualScreenTemplate::itemList(session().dualScreenSlides());
}

QCoro::Task<void> dualscreen_slider_load(std::string display, QObject* context) {
  if (!session().isActiveDualScreen()) co_return;
  ApiResult answer = co_await RestApi().get("/api/branch/DualScreenSlider");
  if (!answer.result) co_return;
  std::vector<DualScreenSlider> slides;
  try {
    for (const auto& row : answer.result.readList<SlideRow>())
      slides.push_back(DualScreenSlider{row.fileName});
  } catch (const std::exception& e) {
    qDebug().noquote() << "dual-screen slides unreadable:" << e.what();
    co_return;
  }
  session().setDualScreenSlides(std::move(slides));

  LaunchRequest request{ProgramLauncher::resolve(kDualScreenProgram),
                        {QString::fromStdString(display)},
                        QDir::currentPath(),
                        LaunchMode::Attached};
  if (auto error = ProgramLauncher::instance().start(request)) {
    if (context)
      reportError(std::string(kDualScreenStartError) + *error, context, MessageIcon::Information);
    else
      qDebug().noquote() << kDualScreenStartError << QString::fromStdString(*error);
  }
}

void dualscreen_slider() {
  if (!session().isActiveDualScreen()) return;
  DualScreenTemplate t;
  t.template_ = "Slider";
  t.data = sliderData();
  DualScreenTemplate_DataUpload::upload(t);
}

void dualscreen_slider_exit() {
  DualScreenTemplate t;
  t.template_ = "Exit";
  t.data = "[]";
  DualScreenTemplate_DataUpload::upload(t);
}

}  // namespace Utulity

quint16 DualScreenTemplate_DataUpload::port() {
  return portSetting();
}
void DualScreenTemplate_DataUpload::setPort(quint16 port) {
  portSetting() = port ? port : kDefaultPort;
}

QCoro::Task<void> DualScreenTemplate_DataUpload::uploadAndWait(DualScreenTemplate t) {
  const std::string url = "http://127.0.0.1:" + std::to_string(port()) + "/api/service/update";
  ApiResult answer = co_await RestApi().externalPost(t.toJson(), url);
  if (answer.ok())
    qDebug().noquote() << "dual screen:" << QString::fromStdString(answer.result.value_or(""));
  else
    qDebug().noquote() << "dual screen:" << QString::fromStdString(answer.firstMessage());
}

void DualScreenTemplate_DataUpload::upload(const DualScreenTemplate& t) {
  uploadAndWait(t);
}
