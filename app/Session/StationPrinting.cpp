#include "Session/StationPrinting.h"

#include <QDebug>
#include <utility>

namespace {

StationPrinting::Maker& installedMaker() {
  static StationPrinting::Maker m;
  return m;
}

// The stand-in while no print service is installed (a core library without
// the printing layer): jobs stay queued in the back office.
class NoPrinting final : public StationPrinting {
 public:
  QCoro::Task<void> printjobs(ApiResult) override {
    qInfo() << "no print service installed: jobs stay queued";
    co_return;
  }
  QCoro::Task<void> Print(MessagingData) override {
    qInfo() << "no print service installed: print message dropped";
    co_return;
  }
};

}  // namespace

void StationPrinting::installMaker(Maker m) {
  installedMaker() = std::move(m);
}

std::shared_ptr<StationPrinting> StationPrinting::make() {
  if (installedMaker()) {
    if (std::shared_ptr<StationPrinting> s = installedMaker()()) return s;
  }
  return std::make_shared<NoPrinting>();
}
