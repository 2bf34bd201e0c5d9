/*
 * Lays out a till's reconciliation as flat lists of section rows for three views: the till
 * movements, the hand-over and the case report. Each builder walks the same record from top to
 * bottom and appends rows made by the small helpers here, so the order of the calls is the order
 * on the page. The first two take their sums from figures(), while the report adds up its own
 * totals from the same lists. Rows carry a key, a name, a look and cells; cells that can be acted
 * on also carry the index and ids of their record. Nothing is kept between calls.
 */
#include "Data/TillSections.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "Data/Money.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"

namespace till {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}
QString t(const char* key) {
  return AppLocalizations::of(QString::fromLatin1(key));
}
QString num(std::int64_t v) {
  return QString::number(v);
}

// Texts that repeat from row to row (a type's name), converted once a list.
class Names {
 public:
  // try_emplace converts a text only the first time it is seen. The returned reference stays good
  // while the object lives, since an unordered_map does not move its elements when it grows.
  const QString& operator()(const std::string& s) {
    auto [at, added] = seen_.try_emplace(s);
    if (added) at->second = q(s);
    return at->second;
  }

 private:
  std::unordered_map<std::string, QString> seen_;
};

Cell text(QString s, int flex = 1, Align align = Align::Left, QString name = {}) {
  Cell c;
  c.text = std::move(s);
  c.flex = flex;
  c.align = align;
  c.name = std::move(name);
  return c;
}

SectionRow row(QString key, QString name, Look look, std::vector<Cell> cells, bool bold = false) {
  SectionRow r;
  r.key = std::move(key);
  r.name = std::move(name);
  r.look = look;
  r.cells = std::move(cells);
  r.bold = bold;
  return r;
}

// A one-cell row with its own text size; row() by itself leaves the size at its default.
SectionRow title(QString key, QString name, Look look, QString s, double size) {
  SectionRow r = row(std::move(key), std::move(name), look, {text(std::move(s))});
  r.size = size;
  return r;
}

// Takes the position in the list, so the first row (0) is shaded, the second (1) white, and so on.
Look stripe(std::size_t i) {
  return i % 2 == 0 ? Look::Shaded : Look::White;
}

QString amountOf(const Payment& p) {
  return q(money::text(p.amount, p.currencyTypeSymbol.value_or(std::string())));
}

// The bold summary line of the movements: payment type, movement type, amount.
SectionRow movementSummary(QString key, const QString& name, const Summary& s) {
  return row(std::move(key), name, Look::Plain,
             {text(q(s.paymentTypeName), 2), text(q(s.transactionTypeName), 2),
              text(q(money::text(s.amount, s.symbol)), 1, Align::Right)},
             true);
}

// A sales summary line: payment type, its share of `total`, amount.
SectionRow paymentSummary(QString key, const QString& name, const QString& shareName, const Summary& s,
                          double total, bool bold) {
  // share() gives the bare number, and the percent sign goes in front: 25 of 200 shows as
  // "%12.50".
  return row(std::move(key), name, Look::Plain,
             {text(q(s.paymentTypeName), 2),
              text(QStringLiteral("%") + q(share(s.amount, total)), 2, Align::Left, shareName),
              text(q(money::text(s.amount, s.symbol)), 1, Align::Right)},
             bold);
}

// The key is the fixed word "total", so a list can hold one such row without repeating a key. The
// share is written as "%100" rather than computed, which also holds for a total of zero.
SectionRow totalRow(const QString& name, const QString& valueName, double total, bool bold) {
  return row(QStringLiteral("total"), name, Look::Plain,
             {text(t("toplam"), 2), text(QStringLiteral("%100"), 2),
              text(q(fixed2(total)), 1, Align::Right, valueName)},
             bold);
}

// The head of a list's section: its title and its column titles on the blue bar.
void sectionHead(std::vector<SectionRow>& out, const QString& key, const QString& titleName,
                 const char* titleKey, double size, const QString& headerName, std::vector<Cell> header) {
  // Both keys grow from the section's own: "sales" gives "sales:title" and "sales:header". The
  // header's cells must stand in the same order as the cells of the rows that follow.
  out.push_back(title(key + QStringLiteral(":title"), titleName, Look::BarTitle, t(titleKey), size));
  out.push_back(row(key + QStringLiteral(":header"), headerName, Look::BarHeader, std::move(header)));
}

// `item` is the payment's index in the reconciliation's payment list, so it is valid only for the
// record the rows were built from. `state` holds the check's id here, whereas in a transaction's
// status cell it holds the approval state.
Cell infoCell(const Payment& p, std::size_t i, CellKind kind, bool enabled) {
  Cell c;
  c.kind = kind;
  c.item = i;
  c.state = p.checksID;
  c.other = p.customerID;
  c.source = paymentSource(p);
  c.enabled = enabled;
  c.align = Align::Centre;
  return c;
}

}  // namespace

// A check comes before a customer: a payment with both ids counts as an order. The customer is
// considered only when the check id is exactly 0, so check 0 with customer 7 gives "customer",
// while a negative check id gives "none" whatever the customer.
QString paymentSource(const Payment& p) {
  if (p.checksID > 0) return QStringLiteral("order");
  if (p.checksID == 0 && p.customerID > 0) return QStringLiteral("customer");
  return QStringLiteral("none");
}

SectionRow noData(const QString& name, double size) {
  SectionRow r = title(QStringLiteral("noData"), name, Look::NoData, t("hareket_yok"), size);
  return r;
}

// The row's key is made from `valueName`, so two value rows in one list need different value
// names.
SectionRow valueRow(const QString& name, const QString& label, const QString& value,
                    const QString& valueName) {
  return row(QStringLiteral("value:") + valueName, name, Look::Plain,
             {text(label, 2), text(value, 1, Align::Right, valueName)});
}

// Its key is fixed too, so it belongs in a list once; both callers here append it as their last
// row.
SectionRow topButton(const QString& name) {
  SectionRow r = row(QStringLiteral("top"), name, Look::Button, {text(QStringLiteral("BAŞA DÖN"))});
  r.action = Action::ToTop;
  return r;
}

// The transaction and sales sections appear only when their lists have entries. The total row, the
// reconciliation figures and the button at the end are there in any case, showing zeros for a till
// without movements.
std::vector<SectionRow> movementSections(const Reconciliations& rc, const Sizes& sizes,
                                         const Openers& openers) {
  std::vector<SectionRow> out;
  // Worked out once, so that the shares, the total row and the reconciliation below all rest on
  // the same sums.
  const Figures fig = figures(rc);

  // Till transactions.
  if (!rc.caseTransaction.empty()) {
    sectionHead(
        out, QStringLiteral("transactions"), QStringLiteral("tillTransactionsTitle"), "kasa_hareketleri",
        sizes.title, QStringLiteral("tillTransactionHeader"),
        {text(t("tarih"), 3), text(t("islem_tipi"), 2), text(t("hareket_tipi"), 2), text(t("odeme_tipi"), 2),
         text(t("aciklama"), 2), text(t("durum"), 1, Align::Centre), text(t("tutar"), 2, Align::Right)});
    // Type names recur on many rows and go through this cache; dates, descriptions and amounts
    // differ from row to row and are converted directly.
    Names names;
    // Both state texts are looked up before the loop, so a long list does not repeat the language
    // lookup on each row.
    const QString pending = t("onay_bekliyor");
    const QString rejected = t("reddedildi");
    for (std::size_t i = 0; i < rc.caseTransaction.size(); ++i) {
      const CaseTransaction& ct = rc.caseTransaction[i];
      Cell status;
      status.kind = CellKind::Resend;
      status.item = i;
      // The raw state goes along even for an approved movement, whose text stays empty. A state
      // that is neither approved nor pending reads as rejected.
      status.state = ct.isApprove;
      status.align = Align::Centre;
      // A movement not approved says so: it counts in no sum until its
      // approver (at the back office or on a phone) decides.
      if (ct.isApprove != kApproved) status.text = ct.isApprove == kPending ? pending : rejected;
      Cell amount = text(q(money::text(ct.amount, ct.currencyTypeSymbol)), 2, Align::Right,
                         QStringLiteral("tillTransactionAmount"));
      // Of the cells in this row, only the amount has wrapping turned off.
      amount.wrap = false;
      out.push_back(
          row(QStringLiteral("transaction:") + num(ct.id), QStringLiteral("tillTransactionRow"), stripe(i),
              {text(q(dateToStringWithouthHour(ct.createDate)), 3), text(names(ct.transactionTypeName), 2),
               text(names(ct.caseTransactionItemTypeName), 2), text(names(ct.paymentTypeName), 2),
               text(q(ct.name), 2), status, amount}));
    }
    // These lines show the record's own summary list as it came; they are not added up from the
    // rows above. They are keyed by position, which is unique within the list.
    for (std::size_t i = 0; i < rc.summaryCaseTransaction.size(); ++i)
      out.push_back(movementSummary(QStringLiteral("transactionSummary:%1").arg(i),
                                    QStringLiteral("tillTransactionSummary"), rc.summaryCaseTransaction[i]));
  }

  // Sales.
  if (!rc.payment.empty()) {
    sectionHead(out, QStringLiteral("sales"), QStringLiteral("tillSalesTitle"), "satis_hareketleri",
                sizes.title, QStringLiteral("tillSalesHeader"),
                {text(t("tarih"), 3), text(t("masa"), 1), text(t("belge_no"), 1), text(t("odeme_tipi"), 2),
                 text(t("tutar"), 1, Align::Right), text(QString(), 1)});
    for (std::size_t i = 0; i < rc.payment.size(); ++i) {
      const Payment& p = rc.payment[i];
      const QString source = paymentSource(p);
      // The info button works only if the page supplied an opener for this kind of source. A
      // payment whose source is "none" matches neither side and stays disabled whichever openers
      // are set.
      const bool available = (source == QLatin1String("order") && openers.order) ||
                             (source == QLatin1String("customer") && openers.customer);
      out.push_back(row(QStringLiteral("payment:%1").arg(p.id), QStringLiteral("tillPaymentRow"), stripe(i),
                        {text(q(DateToString(p.paymentDate)), 3), text(q(p.tableName.value_or("")), 1),
                         text(num(p.checkNo), 1), text(q(p.paymentTypeName), 2),
                         text(amountOf(p), 1, Align::Right, QStringLiteral("tillPaymentAmount")),
                         infoCell(p, i, CellKind::Info, available)}));
    }
    out.push_back(title(QStringLiteral("salesSummary:title"), QStringLiteral("tillSummaryTitle"),
                        Look::Heading, t("hareket_ozeti"), sizes.section));
    // The payment list is not empty here, so fig.total is the sum of exactly these summary rows,
    // and the shares add up to 100 apart from rounding. Rows of 150 and 50 show "%75.00" and
    // "%25.00".
    for (std::size_t i = 0; i < rc.summaryPayment.size(); ++i) {
      out.push_back(paymentSummary(QStringLiteral("salesSummary:%1").arg(i),
                                   QStringLiteral("tillPaymentSummary"), QStringLiteral("tillShare"),
                                   rc.summaryPayment[i], fig.total, false));
      // A separating line without cells or a name follows each summary row; its key extends that
      // row's key to stay distinct.
      out.push_back(row(QStringLiteral("salesSummary:%1:line").arg(i), QString(), Look::Line, {}));
    }
  }

  // Totals and the reconciliation.
  out.push_back(
      totalRow(QStringLiteral("tillTotalRow"), QStringLiteral("tillValue_toplam"), fig.total, false));
  out.push_back(title(QStringLiteral("reconciliation:title"), QStringLiteral("tillReconciliationTitle"),
                      Look::Heading, t("mutabakat"), sizes.section));
  struct Figure {
    // Serves twice: as the language key of the label and as the ending of the row's key and of the
    // value cell's name. Changing it therefore changes all three.
    const char* key;
    QString value;
    bool bold;
  };
  // Rows print in this order. The amount to hand over uses cash only: sales of 500, collections of
  // 100 and outflows of 40 give "560.00", and card or EFT movements do not change it. The last two
  // entries are counts and so print without decimals.
  const Figure list[] = {
      {"toplam_nakit_satislar", q(fixed2(fig.cashSales)), false},
      {"toplam_nakit_tahsilatlar", q(fixed2(fig.cashCollections)), false},
      {"toplam_kart_tahsilatlar", q(fixed2(fig.cardCollections)), false},
      {"toplam_eft_tahsilatlar", q(fixed2(fig.eftCollections)), false},
      {"toplam_kasa_tahsilatlar", q(fixed2(fig.collections())), true},
      {"toplam_nakit_kasa_cikislari", q(fixed2(fig.cashOutflows)), false},
      {"toplam_kart_kasa_cikislari", q(fixed2(fig.cardOutflows)), false},
      {"toplam_eft_kasa_cikislari", q(fixed2(fig.eftOutflows)), false},
      {"toplam_kasa_cikislari", q(fixed2(fig.outflows())), true},
      {"teslim_edilecek_tutar", q(fixed2(fig.handOver())), false},
      {"toplam_adisyon", num(rc.totalChecks), false},
      {"toplam_tasidigi_adisyon", num(rc.totalDeliveryChecks), false},
  };
  for (const Figure& f : list) {
    const QString key = QString::fromLatin1(f.key);
    // Built apart from the row because text() has no parameter for bold. Only the label takes the
    // mark; the row and its value cell are left as they are.
    Cell label = text(t(f.key), 2, Align::Left, QStringLiteral("tillFigureLabel"));
    label.bold = f.bold;
    out.push_back(row(QStringLiteral("figure:") + key, QStringLiteral("tillFigureRow"), Look::Plain,
                      {label, text(f.value, 1, Align::Right, QStringLiteral("tillValue_") + key)}));
  }
  out.push_back(topButton(QStringLiteral("tillTop")));
  return out;
}

// Unlike the movements page, this one leaves out transactions that are not approved and puts the
// reconciliation inside the sales block. A till without payments therefore ends after its
// transactions, with no figures at all.
std::vector<SectionRow> handOverSections(const Reconciliations& rc, const Sizes& sizes) {
  std::vector<SectionRow> out;
  const Figures fig = figures(rc);

  // Head: whose till, and a jump to the summary.
  SectionRow head =
      row(QStringLiteral("head"), QStringLiteral("takeHead"), Look::Head,
          {text(q(rc.userName), 1, Align::Left, QStringLiteral("takeUserName")),
           text(QStringLiteral("Hesap Özeti"), 1, Align::Left, QStringLiteral("takeToSummary"))});
  head.size = sizes.head;
  // The action is set on the whole head row, not on the summary cell alone.
  head.action = Action::ToEnd;
  out.push_back(head);

  // Till transactions: only the approved ones are listed.
  if (!rc.caseTransaction.empty()) {
    sectionHead(out, QStringLiteral("transactions"), QStringLiteral("takeTransactionsTitle"),
                "kasa_hareketleri", sizes.title, QStringLiteral("takeTransactionHeader"),
                {text(t("tarih"), 3), text(t("islem_tipi"), 2), text(t("hareket_tipi"), 2),
                 text(t("odeme_tipi"), 2), text(t("aciklama"), 2), text(t("tutar"), 2, Align::Right)});
    for (std::size_t i = 0; i < rc.caseTransaction.size(); ++i) {
      const CaseTransaction& ct = rc.caseTransaction[i];
      // The section's head is already out by now, so a list with nothing approved still shows its
      // title and column titles. The sums skip the same movements, which keeps rows and figures in
      // agreement.
      if (ct.isApprove != kApproved) continue;
      SectionRow r = row(
          QStringLiteral("transaction:%1").arg(ct.id), QStringLiteral("takeTransactionRow"), stripe(i),
          {text(q(dateToStringWithouthHour(ct.createDate)), 3), text(q(ct.transactionTypeName), 2),
           text(q(ct.caseTransactionItemTypeName), 2), text(q(ct.paymentTypeName), 2), text(q(ct.name), 2),
           text(q(money::text(ct.amount, ct.currencyTypeSymbol)), 2, Align::Right,
                QStringLiteral("takeTransactionAmount"))});
      // The row carries the transaction's id as a number, so whoever handles the row need not take
      // it out of the key.
      r.transactionId = ct.id;
      out.push_back(std::move(r));
    }
    for (std::size_t i = 0; i < rc.summaryCaseTransaction.size(); ++i)
      out.push_back(movementSummary(QStringLiteral("transactionSummary:%1").arg(i),
                                    QStringLiteral("takeTransactionSummary"), rc.summaryCaseTransaction[i]));
  }

  // Sales, their summary and the reconciliation.
  if (!rc.payment.empty()) {
    sectionHead(out, QStringLiteral("sales"), QStringLiteral("takeSalesTitle"), "satis_hareketleri",
                sizes.title, QStringLiteral("takeSalesHeader"),
                {text(t("odeme_tipi"), 2), text(t("tarih"), 3), text(t("belge_no"), 1), text(t("masa"), 1),
                 text(t("tutar"), 1, Align::Right), text(QString(), 1)});
    for (std::size_t i = 0; i < rc.payment.size(); ++i) {
      const Payment& p = rc.payment[i];
      // The columns run in another order than on the movements page, with the payment type first
      // and the table after the check number. Cells and header have to be changed together.
      out.push_back(row(
          QStringLiteral("payment:%1").arg(p.id), QStringLiteral("takePaymentRow"), stripe(i),
          {text(q(p.paymentTypeName), 2), text(q(DateToString(p.paymentDate)), 3), text(num(p.checkNo), 1),
           text(q(p.tableName.value_or("")), 1),
           text(amountOf(p), 1, Align::Right, QStringLiteral("takePaymentAmount")),
           infoCell(p, i, CellKind::InfoLarge, p.checksID > 0 || (p.checksID == 0 && p.customerID > 0))}));
    }
    // The summary rows are bold here and have no separating lines between them.
    for (std::size_t i = 0; i < rc.summaryPayment.size(); ++i)
      out.push_back(paymentSummary(QStringLiteral("salesSummary:%1").arg(i),
                                   QStringLiteral("takePaymentSummary"), QStringLiteral("takeShare"),
                                   rc.summaryPayment[i], fig.total, true));
    out.push_back(
        totalRow(QStringLiteral("takeTotalRow"), QStringLiteral("takeValue_toplam"), fig.total, true));
    out.push_back(title(QStringLiteral("summary:title"), QStringLiteral("takeSummaryTitle"), Look::Heading,
                        t("hareket_ozeti"), sizes.section));
    out.push_back(title(QStringLiteral("reconciliation:title"), QStringLiteral("takeReconciliationTitle"),
                        Look::Heading, t("mutabakat"), sizes.section));
    // Cash figures count cash only, as on the till movements page.
    const std::pair<const char*, QString> list[] = {
        {"toplam_nakit_satislar", q(fixed2(fig.cashSales))},
        {"toplam_nakit_tahsilatlar", q(fixed2(fig.cashCollections))},
        {"toplam_nakit_kasa_cikislari", q(fixed2(fig.cashOutflows))},
        {"teslim_edilecek_tutar", q(fixed2(fig.handOver()))},
        {"toplam_adisyon", num(rc.totalChecks)},
    };
    // One key gives both the label's language text and the value's name, and through that name the
    // row's key: "value:takeValue_toplam_adisyon".
    for (const auto& [key, value] : list) {
      SectionRow r = valueRow(QStringLiteral("takeFigureRow"), t(key), value,
                              QStringLiteral("takeValue_") + QString::fromLatin1(key));
      out.push_back(std::move(r));
    }
  }
  return out;
}

// Adds up every payment type, while Figures takes in only cash, card and EFT. The two can differ
// when a transaction has some other payment type.
double approvedTotal(const Reconciliations& r, std::int64_t transactionTypeID) {
  double sum = 0;
  for (const CaseTransaction& x : r.caseTransaction)
    if (x.isApprove == kApproved && x.transactionTypeID == transactionTypeID) sum += x.amount;
  return sum;
}

QString reportShare(double amount, double total) {
  // A total of zero is caught before dividing, and a result that is not finite also becomes 0, so
  // both print "%0.00". 30 of 120 prints "%25.00". The percent sign is already included, unlike in
  // share().
  const double s = total != 0 ? amount * 100 / total : 0;
  return QStringLiteral("%") + q(money::text(std::isfinite(s) ? s : 0));
}

// Each of the four headed sections prints its heading even when its list is empty: the two tables
// then hold only column titles, and the two summaries show a "no record" text instead of rows.
std::vector<SectionRow> reportSections(const Reconciliations& r, const Sizes& sizes) {
  std::vector<SectionRow> out;
  // Counts across the whole report, and the divider lambda raises it through its reference. Each
  // divider thus gets a key of its own: "divider:1", "divider:2" and so on.
  int dividers = 0;
  const auto divider = [&out, &dividers](const char* colour = "#BDBDBD") {
    // The colour travels as the text of the row's only cell, so that text is a value for drawing
    // and not something to show.
    out.push_back(row(QStringLiteral("divider:%1").arg(++dividers), QStringLiteral("reportDivider"),
                      Look::ReportDivider, {text(QString::fromLatin1(colour))}));
  };
  const auto heading = [&out, &sizes](const char* key) {
    // Main headings are put in capitals after translation; the summary headings below keep the
    // language text as it is. The key comes from the untranslated word, so it does not change with
    // the language.
    out.push_back(title(QStringLiteral("heading:") + QString::fromLatin1(key),
                        QStringLiteral("caseReportHeading"), Look::ReportHeading, displayUpper(t(key)),
                        sizes.title));
  };
  const auto summaryHeading = [&out, &sizes](const char* key) {
    out.push_back(title(QStringLiteral("heading:") + QString::fromLatin1(key),
                        QStringLiteral("caseReportSummaryHeading"), Look::ReportSummaryHeading, t(key),
                        sizes.section));
  };
  const auto amount = [](double v, const std::string& symbol) {
    // The symbol is joined on here after a blank, and money::text gets only the number.
    return q(money::text(v)) + QLatin1Char(' ') + q(symbol);
  };

  // 1. Till transactions.
  heading("kasa_hareketleri");
  divider();
  {
    // The whole table is a single section row: its cells are the column titles, and the data rows
    // collect in `table`. Each data row must supply its eight cells in the order of these titles.
    SectionRow table =
        row(QStringLiteral("transactions"), QStringLiteral("caseTransactionTable"), Look::ReportTable,
            {text(t("tarih")), text(t("kullanici_adi")), text(t("islem_tipi")), text(t("hareket_tipi")),
             text(t("odeme_tipi")), text(t("aciklama")), text(t("durum")), text(t("tutar"))});
    // Movements in every approval state are listed, whereas the hand-over page shows approved ones
    // only.
    for (const CaseTransaction& x : r.caseTransaction) {
      Cell state;
      if (x.isApprove == kApproved) {
        // The kind alone says "approved"; the cell has no text, and it is the other states that
        // bring words.
        state.kind = CellKind::ApprovedMark;
      } else {
        // Not approved: counted in no figure, and the row says why.
        state.kind = CellKind::StateText;
        state.text = t(x.isApprove == kPending ? "onay_bekliyor" : "reddedildi");
      }
      table.table.push_back({text(q(dateToStringWithouthHour(x.createDate))), text(q(x.userName)),
                             text(q(x.transactionTypeName)), text(q(x.caseTransactionItemTypeName)),
                             text(q(x.paymentTypeName)), text(q(x.name)), state,
                             text(q(money::text(x.amount, x.currencyTypeSymbol)), 1, Align::Right)});
    }
    // Appended only once it is filled, because the move leaves `table` without its contents.
    out.push_back(std::move(table));
  }

  // 2. Sales.
  heading("satis_hareketleri");
  divider();
  {
    SectionRow table = row(QStringLiteral("sales"), QStringLiteral("salesTable"), Look::ReportTable,
                           {text(t("tarih")), text(t("masa")), text(t("belge_no")), text(t("odeme_tipi")),
                            text(t("tutar")), text(QString())});
    for (std::size_t i = 0; i < r.payment.size(); ++i) {
      const Payment& p = r.payment[i];
      QString tableName = q(p.tableName.value_or(std::string()));
      // The deliverer goes on a second line inside the table's cell, so the table keeps its six
      // columns whether or not a package was delivered.
      if (!p.package_delivered_username.empty())
        tableName += QLatin1Char('\n') + t("paketi_teslim_eden") + QStringLiteral(": ") +
                     q(p.package_delivered_username);
      // With whole-number ids this is the same condition under which paymentSource() gives "order"
      // or "customer". No openers are asked for here, unlike on the movements page.
      Cell info = infoCell(p, i, CellKind::Info, p.checksID >= 1 || (p.checksID == 0 && p.customerID >= 1));
      table.table.push_back({text(q(DateToString(p.paymentDate))), text(tableName), text(num(p.checkNo)),
                             text(q(p.paymentTypeName)), text(amountOf(p)), info});
    }
    out.push_back(std::move(table));
    divider();
  }

  // 3. Sales summary with each payment type's share.
  summaryHeading("satis_hareket_ozeti");
  {
    // Summed from the summary rows directly, without first asking for payments as figures() does.
    // Summary rows that come without a payment list are therefore still counted here.
    double total = 0;
    for (const Summary& x : r.summaryPayment) total += x.amount;
    for (std::size_t i = 0; i < r.summaryPayment.size(); ++i) {
      const Summary& x = r.summaryPayment[i];
      out.push_back(row(QStringLiteral("salesSummary:%1").arg(i), QStringLiteral("salesSummaryRow"),
                        Look::ReportRow,
                        {text(q(x.paymentTypeName), 2), text(reportShare(x.amount, total), 2),
                         text(amount(x.amount, x.symbol), 1, Align::Right)}));
      // The lines between the summary rows use a colour of their own; the other dividers take the
      // default one.
      divider("#EEEEEE");
    }
    if (!r.summaryPayment.empty())
      out.push_back(row(QStringLiteral("salesSummaryTotal"), QStringLiteral("salesSummaryTotal"),
                        Look::ReportRow,
                        {text(t("toplam"), 2), text(QStringLiteral("%100"), 2),
                         text(q(money::text(total)), 1, Align::Right)}));
    else
      out.push_back(row(QStringLiteral("salesSummaryEmpty"), QStringLiteral("salesSummaryEmpty"),
                        Look::ReportRow, {text(t("kayit_bulunamadi"), 1)}));
    divider();
  }

  // 4. Till summary with the approved money in and out.
  summaryHeading("kasa_hareket_ozeti");
  for (std::size_t i = 0; i < r.summaryCaseTransaction.size(); ++i) {
    const Summary& x = r.summaryCaseTransaction[i];
    out.push_back(row(QStringLiteral("tillSummary:%1").arg(i), QStringLiteral("tillSummaryRow"),
                      Look::ReportRow,
                      {text(q(x.paymentTypeName), 2), text(q(x.transactionTypeName), 2),
                       text(amount(x.amount, x.symbol), 1, Align::Right)}));
    divider();
  }
  // Whether the two totals appear depends on the summary list, but their amounts come from the
  // approved transactions themselves through approvedTotal().
  if (!r.summaryCaseTransaction.empty()) {
    out.push_back(
        row(QStringLiteral("tillInTotal"), QStringLiteral("tillInTotal"), Look::ReportRow,
            {text(t("toplam_kasa_girisi"), 4),
             text(q(money::text(approvedTotal(r, kIncome))) + QStringLiteral(" ₺"), 1, Align::Right)}));
    divider();
    out.push_back(
        row(QStringLiteral("tillOutTotal"), QStringLiteral("tillOutTotal"), Look::ReportRow,
            {text(t("toplam_kasa_cikisi"), 4),
             text(q(money::text(approvedTotal(r, kExpense))) + QStringLiteral(" ₺"), 1, Align::Right)}));
  } else {
    out.push_back(row(QStringLiteral("tillSummaryEmpty"), QStringLiteral("tillSummaryEmpty"), Look::ReportRow,
                      {text(t("kayit_bulunamadi"), 1)}));
  }
  divider();

  // 5. Guests, when there were adults or children.
  if (r.tableAdultQuantity > 0 || r.tableChildQuantity > 0) {
    // One count above zero is enough for the row, and the other then prints as it is: 2 adults and
    // no children give "2" and "0".
    out.push_back(row(QStringLiteral("guests"), QStringLiteral("guestsRow"), Look::ReportRow,
                      {text(t("toplam_yetiskin"), 2), text(num(r.tableAdultQuantity), 1),
                       text(t("toplam_cocuk"), 2), text(num(r.tableChildQuantity), 1)},
                      true));
    divider();
  }

  // 6. Checks.
  out.push_back(row(QStringLiteral("checks"), QStringLiteral("checksRow"), Look::ReportRow,
                    {text(t("toplam_adisyon"), 4), text(num(r.totalChecks), 1, Align::Right)}, true));
  divider();
  out.push_back(
      row(QStringLiteral("deliveryChecks"), QStringLiteral("deliveryChecksRow"), Look::ReportRow,
          {text(t("toplam_tasidigi_adisyon"), 4), text(num(r.totalDeliveryChecks), 1, Align::Right)}, true));

  // 7. Back to the top.
  out.push_back(topButton(QStringLiteral("caseReportToTop")));
  return out;
}

}  // namespace till
