// The delivery-note pop-up of take-away and package orders: how the customer
// pays (the payment request type), a note made of the session's delivery tags
// and free text, a scheduled delivery time and a discount shown beside the
// order total. It answers the edited DeliveryNoteParameter on "tamam" and
// nothing when it is closed.
//
//   auto v = co_await nav->push(this, new PopUp::DeliveryNote(parameter, total));
//   if (v && v->canConvert<DeliveryNoteParameter>()) ... v->value<DeliveryNoteParameter>()
//
// The note is stored as " T1 T2 - free text" (each selected tag after a
// blank, then " - " and the free text). Opening a stored note again selects
// its tags; confirming it puts the tag text in front of the free text once,
// not once more. A scheduled time keeps its date unless another time was
// picked; a picked time is for today.
#pragma once

#include <QTime>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/AuthenticatedUser.h"
#include "Models/DeliveryNoteParameter.h"
#include "ui/Navigator.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace deliverynote {

inline constexpr const char* kRemoveScheduledText = "İleri Zamanlı Siparişi Kaldır";
inline constexpr const char* kTimeLabel = "İleri Teslimat Saati";
inline constexpr const char* kNoPaymentOptionsText = "Ödeme Secenekleri Yok";
inline constexpr const char* kChooseTimeText = "Saat Seçiniz";

// Whether a payment request type is offered (9, 10, 11 and 14 are not).
bool offered(std::int64_t paymentTypeId);
// The text of the selected tags: a blank and the tag for each, in list order.
std::string tagText(const std::vector<DeliveryTag>& tags);
// The note without a leading tag text of `tags` and its " - " (the form this
// pop-up stores); any other note unchanged.
std::string withoutTagText(const std::string& note, const std::vector<DeliveryTag>& tags);
// The stored note: the tag text, " - " when there is one, the free note.
std::string compose(const std::string& tagText, const std::string& freeNote);

}  // namespace deliverynote

namespace PopUp {

class DeliveryNote final : public Page {
  Q_OBJECT
 public:
  DeliveryNote(DeliveryNoteParameter parameter, double orderTotal);

  const DeliveryNoteParameter& parameter() const { return parameter_; }

  // ---- controls (tests)
  QList<QPushButton*> tagButtons() const;
  QList<QPushButton*> paymentButtons() const;
  QLineEdit* noteField() const { return note_; }
  QLineEdit* discountField() const { return discount_; }
  QLineEdit* timeField() const { return time_; }
  QPushButton* removeScheduledButton() const { return removeScheduled_; }
  QLabel* totalLabel() const { return total_; }

  // What a pick in the time picker does.
  void pickTime(QTime time);
  // "İleri Zamanlı Siparişi Kaldır".
  void removeScheduled();
  // Bottom items: 0 "kapat", 1 "tamam".
  QCoro::Task<> _onItemTapped(int index);

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QCoro::Task<> openTimePicker();
  QCoro::Task<> confirm();
  void redraw();

  DeliveryNoteParameter parameter_;
  double orderTotal_ = 0;
  QString chosenTime_;   // "" or HH:mm
  QString initialTime_;  // the parameter's time when opened
  int selectedIndex_ = 0;
  QWidget* column_ = nullptr;
  QWidget* tagsBox_ = nullptr;
  QWidget* paymentsBox_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* removeScheduled_ = nullptr;
  QToolButton* closeItem_ = nullptr;
  QToolButton* okItem_ = nullptr;
};

}  // namespace PopUp

Q_DECLARE_METATYPE(DeliveryNoteParameter)
