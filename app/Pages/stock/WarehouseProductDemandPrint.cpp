#include "Pages/stock/WarehouseProductDemandPrint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Data/Stock.h"
#include "Pages/stock/StockUi.h"
#include "Pages/widgets/ReportPrinting.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

WarehouseProductDemandPrintState::WarehouseProductDemandPrintState(InventoryDemand demand,
                                                                   const QString& note,
                                                                   stock::DemandWarehouses names)
    : demand_(std::move(demand)), names_(std::move(names)) {
  setObjectName(QStringLiteral("demandPrintPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto bar = stockui::appBar(QStringLiteral("demandPrintBar"), QStringLiteral("Depo Ürün Talebi Yazdır"),
                             this, [this] { leave(); });
  column->addWidget(bar.bar);
  auto* body = new QVBoxLayout();
  body->setContentsMargins(16, 16, 16, 16);
  body->addWidget(stockui::plainLabel(QStringLiteral("Notunuz"), QStringLiteral("demandNoteLabel"), this));
  note_ = new QPlainTextEdit(this);
  note_->setObjectName(QStringLiteral("demandNote"));
  note_->setPlainText(note);
  note_->setMinimumHeight(QFontMetrics(note_->font()).lineSpacing() * 6 + 12);
  body->addWidget(note_, 1);
  // "&&": a single "&" would be taken as a shortcut mark and drawn as "_".
  save_ = new QPushButton(QStringLiteral("KAYDET && YAZDIR"), this);
  save_->setObjectName(QStringLiteral("demandSave"));
  save_->setMinimumHeight(48);
  connect(save_, &QPushButton::clicked, this, [this] { ui::spawn(this, save(), "demand: save"); });
  body->addWidget(save_);
  column->addLayout(body, 1);
}

void WarehouseProductDemandPrintState::leave() {
  // The page answers true once the demand is saved, however it closes then;
  // while it is being saved the page stays, so its answer is not lost.
  if (saving_) return;
  if (saved_) {
    finish(QVariant(true));
  } else {
    back();
  }
}

bool WarehouseProductDemandPrintState::onBackRequested() {
  leave();
  return false;
}

QCoro::Task<> WarehouseProductDemandPrintState::save() {
  if (saving_ || saved_) co_return;
  if (demand_.inventoryList.empty() || demand_.targetWarehouseID == 0) {
    const char* key = demand_.inventoryList.empty() ? "talep_edilecek_urun_yok" : "talep_deposu_seciniz";
    co_await Dialogs::messageDialog(l10n::text(key), DialogIcon::Info, this);
    co_return;
  }
  saving_ = true;
  save_->setEnabled(false);
  demand_.note = note_->toPlainText().toStdString();
  ApiResult r = co_await stock::saveDemand(demand_, this);
  saving_ = false;
  if (!r.ok()) {
    save_->setEnabled(true);
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  saved_ = true;
  // Saved, then printed on the user's printer, as the button says; a failed
  // print is shown by the print itself and the saved demand stays saved.
  saving_ = true;
  std::vector<dynamic_report> slip = stock::demandSlip(demand_, names_);
  // The slip prints to its end; the page's wait for it ends with the page.
  QCoro::Task<bool> printing = reportprint::dynamicReport(this, std::move(slip));
  co_await std::move(printing);
  saving_ = false;
  co_await Dialogs::messageDialog(QStringLiteral("Kaydedildi"), DialogIcon::Info, this);
  finish(QVariant(true));
}
