// The on-screen keyboard under the input dialog's field: digits, the capitals
// of the Turkish Q layout (A–Z with Ç Ğ İ Ö Ş Ü), "*", "!", Space ("Boşluk"),
// Back (⌫) and Clear ("Temizle"). It edits the bound field's text directly
// and, while it has the focus, takes letters, digits, space and Backspace from
// a physical keyboard (letters as capitals of the user's language).
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;

class AlphanumericKeyboardState final : public QWidget {
  Q_OBJECT
 public:
  explicit AlphanumericKeyboardState(QLineEdit* field, QWidget* parent = nullptr);

  // Applies one key by its name ("Back", "Space", "Clear" or a character).
  void _onKeyTap(const QString& key);
  // Applies a physical key press; returns true when it was used.
  bool _onPhysicalKey(const QKeyEvent* event);

  // The on-screen key of that name (for tests and focus handling).
  QPushButton* keyButton(const QString& key) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QHBoxLayout* _buildRow(const QStringList& keys);
  QPushButton* _buildKey(const QString& key);
  void layoutKeys();

  QPointer<QLineEdit> field_;
  QList<QPushButton*> keys_;
};

using AlphanumericKeyboard = AlphanumericKeyboardState;
