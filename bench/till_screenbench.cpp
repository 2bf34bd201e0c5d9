// The till movements page of a busy till, offscreen: the page in a 1280 x 720
// window with the program's base style sheet, against the fake back office
// (in this process), with 1,000 till movements of the user (and a tenth of
// them) besides a few sales:
// - shown: the page pushed until its list of movements is painted and
//   flushed (goal <= 100 ms);
// - one movement added: the back office gets one more movement of the user
//   and the page reloads its list (the load the add form's close and the
//   search button start; the page listens to no hub message); from the reload
//   until the list is painted and flushed, with the request, its answer, the
//   list's rows as data and the rows that changed (goal: median <= 16 ms, max
//   <= 33 ms), and at a tenth of the size no more than proportionally faster.
//   The fake back office answers in this process: its time making the answer
//   (the list of every movement, sorted and written as JSON) is in the figure
//   and said apart, with what is left (the page's part: the request, reading
//   the answer, the rows, layout and paint) beside it.
//
//   build/bench/till_screenbench [movements] [updates]
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pages/till/CaseTransaction.h"
#include "ScreenBench.h"
#include "routes_till.h"

using namespace screen_bench;
using Json = rec::Json;

namespace {

int kUser = 0;  // the signed-in user of the fake back office's session

void seed(TillRoutes& till, int count) {
  till.transactions.clear();
  const char* names[] = {"Tedarikçi", "Bahşiş", "Sebze", "Kira", "Temizlik", "Ekmek"};
  for (int i = 0; i < count; ++i)
    till.addTransaction(kUser, 1 + i % 2, 1 + i % 3, 10.0 + i % 90, i % 7 == 0 ? 0 : 1,
                        std::string(names[i % 6]) + " " + std::to_string(i));
  till.payments = Json::parse(
      R"([{"id":1,"checksID":77,"checkNo":1204,"customerID":0,"paymentTypeName":"Nakit","amount":100,"currencyTypeSymbol":"₺"},
          {"id":2,"checksID":0,"checkNo":0,"customerID":9,"paymentTypeName":"Kredi Kartı","amount":50}])");
  till.summaryPayment = Json::parse(
      R"([{"amount":100,"symbol":"₺","paymentTypeName":"Nakit","paymentTypeID":1,"transactionTypeID":0},
          {"amount":50,"symbol":"₺","paymentTypeName":"Kredi Kartı","paymentTypeID":2,"transactionTypeID":0}])");
}

struct Figures {
  double shown = -1;
  Stats update;
  Stats office;  // of the update: the fake back office making its answer
  Stats held;    // of the update: until the page's list held the new movement
  Stats page;    // of the update: all but the fake back office's answer
  bool ok = false;
};

// The fake back office's time making its last answer to the movements list.
double officeMs = 0;

Figures run(TillRoutes& till, int count, int updates) {
  Figures out;
  seed(till, count);

  PaintWatch paints;
  Window window;
  MyCaseTransaction* page = nullptr;
  const auto listed = [&](std::size_t n) {
    return page->reconciliation() && page->reconciliation()->caseTransaction.size() == n;
  };
  out.shown = timeShown(
      paints, window.navigator(), [&] { return page = new MyCaseTransaction; },
      [&] { return listed(static_cast<std::size_t>(count)); },
      [&] { return page->findChild<QWidget*>(QStringLiteral("tillRows")); }, "the movements did not show");
  if (out.shown < 0) return out;
  QWidget* rows = page->findChild<QWidget*>(QStringLiteral("tillRows"));
  settle(300);

  std::size_t expected = static_cast<std::size_t>(count);
  std::vector<double> offices;
  const auto samples = timeChanges(
      paints, updates,
      [&](int i) {
        Change c;
        c.make = [&, i] {
          till.addTransaction(kUser, 2, 1, 500.0 + i, 1, "Yeni hareket " + std::to_string(i));
          ++expected;
        };
        c.trigger = [&] { page->searchButton()->click(); };
        c.shown = [&] { return listed(expected); };
        c.painted = [&, i] {
          if (i >= kWarmUps) offices.push_back(officeMs);
          return rows;
        };
        return c;
      },
      "the added movement did not show", "the list was not painted");
  if (!samples) return out;
  std::vector<double> held, pageOnly;
  for (std::size_t k = 0; k < samples->size(); ++k) {
    held.push_back((*samples)[k].shown);
    pageOnly.push_back((*samples)[k].painted - offices[k]);
  }
  out.update = stats(paintedOf(*samples));
  out.office = stats(offices);
  out.held = stats(held);
  out.page = stats(pageOnly);
  out.ok = true;
  std::printf(
      "till movements page of %d movements: shown %.1f ms; one movement added -> painted median %.2f ms "
      "(p90 %.2f, max %.2f)\n",
      count, out.shown, out.update.median, out.update.p90, out.update.max);
  std::printf(
      "  of it: the fake back office making its answer median %.2f ms; from the tap until the list held the "
      "movement (request, answer, read, rows) median %.2f ms; all but the fake's answer median %.2f ms "
      "(max %.2f)\n",
      out.office.median, out.held.median, out.page.median, out.page.max);
  page->finish(true);
  settle(100);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int updates = argc > 2 ? std::atoi(argv[2]) : 24;

  Environment env;
  FakeBackOffice office;
  TillRoutes& till = addTillRoutes(office);
  // The same answer, timed: the fake runs in this process, so its work is in
  // every figure; the bench says how much.
  office.replaceRoute("POST", "/api/CaseTransaction/GetMyReconciliations",
                      [&till](const FakeRequest& r, const FakeSession* s) {
                        QElapsedTimer t;
                        t.start();
                        FakeReply reply =
                            FakeBackOffice::okText(till.reconciliationText(s ? s->userId : 0, r.json()));
                        officeMs = msSince(t);
                        return reply;
                      });
  if (!env.connect(office)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return 1;
  }
  kUser = office.session(QString::fromStdString(session().userCredentials()))->userId;
  session().setUser(AuthenticatedUser());
  session().editUser()->user.id = kUser;
  session().editUser()->user.branchID = 1;
  session().editUser()->user.languageID = 1;

  const int tenth = std::max(1, count / 10);
  const Figures small = run(till, tenth, updates);
  const Figures big = run(till, count, updates);
  int status = (small.ok && big.ok) ? 0 : 1;
  for (const auto& [n, f] : {std::pair{tenth, small}, std::pair{count, big}}) {
    std::printf("at %d movements:\n", n);
    if (!verdict("list shown", f.shown, 100)) status = 1;
    if (!verdict("one movement added, median", f.update.median, 16)) status = 1;
    if (!verdict("one movement added, max", f.update.max, 33)) status = 1;
  }
  if (!scales("one movement added", small.update.median, big.update.median, double(count) / tenth, 2))
    status = 1;
  return status;
}
