/*
 * Builds the shared parts of a product page: title bar, quantity entry, sections with a note
 * field, and confirm bar. The parts hold widgets and report presses and edits as signals; they
 * work out no quantity or total themselves. The quantity entry has two modes, stepping with the
 * round buttons or typing into the field, and showState() switches between them.
 */
#include "Pages/orderentry/ProductFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/CustomNumPad.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"

namespace productpage {

// Accepts digits with at most one separator, point or comma: "12,5" and ".5" pass, while a second
// separator as in "1.2.3" is refused. Empty text and a lone "," match too, so a reader of the
// field can't count on finding a number.
void allowOnlyAmounts(QLineEdit* field) {
  static const QRegularExpression amount(QStringLiteral("[0-9]*([.,][0-9]*)?"));
  // The field is the validator's parent and deletes it.
  field->setValidator(new QRegularExpressionValidator(amount, field));
}

SectionsAndNote addSectionsAndNote(QWidget* parent, QVBoxLayout* column) {
  SectionsAndNote out;
  // The holder takes its place in the column now, so sections added to `sectionsHost` later still
  // appear above the note.
  auto* sectionsHolder = new QWidget(parent);
  out.sectionsHost = new QVBoxLayout(sectionsHolder);
  out.sectionsHost->setContentsMargins(0, 0, 0, 0);
  column->addWidget(sectionsHolder);

  out.note = new QLineEdit(parent);
  out.note->setObjectName(QStringLiteral("noteField"));
  out.note->setPlaceholderText(AppLocalizations::of("notunuz"));
  out.note->setInputMethodHints(Qt::ImhNoPredictiveText);
  out.note->addAction(icons::icon(Icon::Notes, theme::kIcon, palette::kTextSecondary),
                      QLineEdit::LeadingPosition);
  column->addWidget(out.note);
  return out;
}

namespace {

QPushButton* roundIconButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFixedSize(56, 56);
  // Without focus of its own, a click leaves the focus where it was; the step handler clears it
  // instead.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Changes only the look: a greyed button still receives clicks, and QuantityEntry drops them while
// in typing mode. The 28px radius is half the 56px button, which makes it a circle.
void styleStepButton(QPushButton* b, bool enabled) {
  const QString colour = enabled ? QStringLiteral("#673AB7") : QStringLiteral("rgba(0,0,0,66)");
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 3px solid %1; "
                                  "border-radius: 28px; font-size: 24pt; font-weight: bold; }")
                       .arg(colour));
}

}  // namespace

ProductTitleBar::ProductTitleBar(QWidget* parent)
    : AppBar(parent, QStringLiteral("appBar"), QString(), QStringLiteral("backButton"),
             QStringLiteral("titleLabel")) {
  connect(this, &AppBar::backClicked, this, &ProductTitleBar::backPressed);
  title_ = AppBar::title();
  QHBoxLayout* barRow = row();
  // An empty host holds the place before the total, so an action added later doesn't end up after
  // it.
  tareHost_ = new QWidget(this);
  auto* tareRow = new QHBoxLayout(tareHost_);
  tareRow->setContentsMargins(0, 0, 0, 0);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("totalLabel"));
  total_->setStyleSheet(fontW.css());
  barRow->addWidget(tareHost_);
  barRow->addWidget(total_);
}

void ProductTitleBar::addTareAction(QWidget* action) {
  tareHost_->layout()->addWidget(action);
}

QuantityEntry::QuantityEntry(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  row_ = new QWidget(this);
  auto* qRow = new QHBoxLayout(row_);
  minus_ = roundIconButton(QStringLiteral("−"), QStringLiteral("quantityMinus"), row_);
  plus_ = roundIconButton(QStringLiteral("+"), QStringLiteral("quantityPlus"), row_);
  field_ = new QLineEdit(row_);
  field_->setObjectName(QStringLiteral("quantityField"));
  field_->setFixedWidth(100);
  field_->setAlignment(Qt::AlignRight);
  field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  allowOnlyAmounts(field_);
  auto step = [this](bool up) {
    // In typing mode the quantity comes from the field, so a step is ignored.
    if (typed_) return;
    // Taking the focus away first lets a field being edited finish its edit before the step is
    // handled.
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    emit stepPressed(up);
  };
  connect(minus_, &QPushButton::clicked, this, [step] { step(false); });
  connect(plus_, &QPushButton::clicked, this, [step] { step(true); });
  connect(field_, &QLineEdit::textChanged, this, &QuantityEntry::textChanged);
  // textEdited fires for the user's edits but not for setText(), so listeners can tell typing from
  // a text that showState() put there; textChanged fires for both.
  connect(field_, &QLineEdit::textEdited, this, &QuantityEntry::textTyped);
  qRow->addStretch(1);
  qRow->addWidget(minus_);
  qRow->addWidget(field_);
  qRow->addWidget(plus_);
  qRow->addStretch(1);
  column->addWidget(row_);
  numPad_ = new CustomNumPad(CustomNumPad::Look{}, field_, this);
  column->addWidget(numPad_);
}

// Brings the whole widget to the given state in one call. The field and the step buttons are
// opposites: `typed` enables the field and greys the buttons, otherwise the reverse. The number
// pad needs both `typed` and `numPadAllowed_`, and doesn't depend on `rowVisible`.
void QuantityEntry::showState(bool rowVisible, bool typed, const QString& text) {
  typed_ = typed;
  row_->setVisible(rowVisible);
  field_->setEnabled(typed);
  styleStepButton(minus_, !typed);
  styleStepButton(plus_, !typed);
  // Setting an equal text again would still move the cursor to the end while the user types.
  if (field_->text() != text) field_->setText(text);
  numPad_->setVisible(typed && numPadAllowed_);
}

ProductConfirmBar::ProductConfirmBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bottomBar"));
  // A plain QWidget subclass paints its style sheet background only with this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(sheet::buttonBar(QStringLiteral("#bottomBar"), palette::primary(), 14, 10));
  auto* bottomRow = new QHBoxLayout(this);
  const QColor fg = palette::textOn(palette::primary());
  auto* close =
      new QPushButton(icons::icon(Icon::Close, theme::kIcon, fg), AppLocalizations::of("kapat"), this);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(close, &QPushButton::clicked, this, &ProductConfirmBar::closePressed);
  auto* ok = new QPushButton(icons::icon(Icon::Check, theme::kIcon, fg), AppLocalizations::of("tamam"), this);
  ok->setObjectName(QStringLiteral("confirmButton"));
  connect(ok, &QPushButton::clicked, this, &ProductConfirmBar::confirmPressed);
  bottomRow->addWidget(close);
  bottomRow->addWidget(ok);
}

}  // namespace productpage
