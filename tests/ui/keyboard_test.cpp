/*
 * Checks that AlphanumericKeyboard edits the QLineEdit it is given, both from its on-screen
 * buttons and from physical key events. The two table-driven tests run once per row of their _data
 * slot, with a new field and keyboard each time, so no row depends on another. Physical keys are
 * tested first by calling the handler directly with hand-built events, then by sending key clicks
 * to the keyboard widget.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/AlphanumericKeyboard.h"

class KeyboardTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void onScreenKeys_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("result");
    QTest::newRow("letters and digits") << "" << QStringList{"K", "3", "*", "!"} << "K3*!";
    QTest::newRow("space") << "AB" << QStringList{"Space", "C"} << "AB C";
    QTest::newRow("back") << "ABC" << QStringList{"Back"} << "AB";
    // Two presses, so the second also meets an empty field.
    QTest::newRow("back on empty") << "" << QStringList{"Back", "Back"} << "";
    QTest::newRow("clear") << "ABC" << QStringList{"Clear", "Z"} << "Z";
    QTest::newRow("turkish letters") << "" << QStringList{"Ş", "İ", "Ğ", "Ü", "Ö", "Ç", "I"} << "ŞİĞÜÖÇI";
  }
  void onScreenKeys() {
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, result);
    QLineEdit field(start);
    AlphanumericKeyboard kb(&field);
    kb.resize(700, 300);
    kb.show();
    field.setCursorPosition(0);
    // The whole start text is selected, yet the rows expect keys to work at its end: "AB" with
    // Space and C gives "AB C", not " C", and Back turns "ABC" into "AB", not "".
    field.setSelection(0, static_cast<int>(start.size()));
    for (const QString& k : keys) {
      QPushButton* b = kb.keyButton(k);
      // Ends the row on an unknown key name, before the null button is clicked.
      QVERIFY2(b, qPrintable(k));
      QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(field.text(), result);
    QCOMPARE(field.cursorPosition(), static_cast<int>(result.size()));
    QVERIFY(!field.hasSelectedText());
  }

  // The field starts as "X", so a result of "X" means the key was ignored, and "" means backspace
  // removed it.
  void physicalKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("lower case") << int(Qt::Key_A) << "a"
                                << "XA" << int(Qt::NoModifier);
    QTest::newRow("digit") << int(Qt::Key_7) << "7"
                           << "X7" << int(Qt::NoModifier);
    QTest::newRow("space bar") << int(Qt::Key_Space) << " "
                               << "X " << int(Qt::NoModifier);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b"
                               << "" << int(Qt::NoModifier);
    // With Key_unknown only the event's text can identify the letter, and ş must arrive as capital
    // Ş.
    QTest::newRow("turkish letter") << int(Qt::Key_unknown) << "ş"
                                    << "XŞ" << int(Qt::NoModifier);
    QTest::newRow("turkish capital") << int(Qt::Key_unknown) << "Ğ"
                                     << "XĞ" << int(Qt::NoModifier);
    QTest::newRow("another alphabet") << int(Qt::Key_unknown) << "ж"
                                      << "X" << int(Qt::NoModifier);
    // Ignored here, although the on-screen "*" button does type a star.
    QTest::newRow("star") << int(Qt::Key_Asterisk) << "*"
                          << "X" << int(Qt::NoModifier);
    QTest::newRow("arrow") << int(Qt::Key_Left) << ""
                           << "X" << int(Qt::NoModifier);
    // The number block's digits carry the keypad modifier: they change nothing.
    QTest::newRow("number block 7") << int(Qt::Key_7) << "7"
                                    << "X" << int(Qt::KeypadModifier);
    QTest::newRow("number block 0") << int(Qt::Key_0) << "0"
                                    << "X" << int(Qt::KeypadModifier);
    QTest::newRow("number block star") << int(Qt::Key_Asterisk) << "*"
                                       << "X" << int(Qt::KeypadModifier);
  }
  void physicalKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, modifiers);
    QLineEdit field(QStringLiteral("X"));
    AlphanumericKeyboard kb(&field);
    kb.show();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    // Sent before the press, so a handler that also acted on releases would already have changed
    // the "X".
    kb._onPhysicalKey(&release);  // only key-down counts
    QCOMPARE(field.text(), QStringLiteral("X"));
    kb._onPhysicalKey(&press);
    QCOMPARE(field.text(), result);
  }

  // The keys read in Turkish; their names stay what the dialog uses.
  void theKeysReadInTurkish() {
    QLineEdit field;
    AlphanumericKeyboard kb(&field);
    QCOMPARE(kb.keyButton(QStringLiteral("Space"))->text(), QStringLiteral("Boşluk"));
    QCOMPARE(kb.keyButton(QStringLiteral("Clear"))->text(), QStringLiteral("Temizle"));
    for (const char* letter : {"Ç", "Ğ", "I", "İ", "Ö", "Ş", "Ü"})
      QVERIFY2(kb.keyButton(QString::fromUtf8(letter)), letter);
  }

  void keyPressesReachTheFocusedKeyboard() {
    QLineEdit field;
    AlphanumericKeyboard kb(&field);
    kb.show();
    QTest::keyClicks(&kb, QStringLiteral("ab 1"));
    QTest::keyClick(&kb, Qt::Key_Backspace);
    // "ab 1" becomes "AB 1", then backspace takes the 1 and leaves the trailing space.
    QCOMPARE(field.text(), QStringLiteral("AB "));
    QTest::keyClick(&kb, Qt::Key_5, Qt::KeypadModifier);  // the number block's 5
    QCOMPARE(field.text(), QStringLiteral("AB "));
  }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
