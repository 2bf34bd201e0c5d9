// The recording printer program (tools/fake-printer): the text file it
// writes for a slip reads as the paper shows it, each column of a row where
// it prints and right-aligned amounts ending where the paper ends them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <regex>

#include "EscPosReader.h"
#include "FakeServerFixture.h"
#include "platform/escpos/Generator.h"

using namespace kestrun::test;
using namespace std::chrono_literals;

namespace {

// A bill's VAT block: a row of five columns, the right-aligned amounts of
// which the old text file glued together ("YIYECEK10.0645.4564.55710.00").
escpos::Bytes vatSlip(escpos::PaperSize paper) {
  escpos::Generator gen(paper);
  const escpos::Style right = escpos::Style{}.aligned(escpos::Align::right);
  escpos::Bytes out = gen.text("HESAP", escpos::Style{}.aligned(escpos::Align::center).bolded().sized(2, 2));
  out += gen.row({{"YIYECEK", 3, {}},
                  {"10.0", 2, right},
                  {"645.45", 2, right},
                  {"64.55", 2, right},
                  {"710.00", 3, right}});
  out += gen.text("Toplam 710.00", right);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

}  // namespace

TEST(FakePrinterProgram, TextFilesLayEachLineOutAsThePaperShowsIt) {
  qtApp();
  const QString program = QStringLiteral(KESTRUN_BIN_DIR "/fake-printer");
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the fake-printer target first";
  struct Case {
    const char* mm;
    escpos::PaperSize paper;
    int chars;  // characters of a line in font A
  };
  for (const Case& c : {Case{"80", escpos::PaperSize::mm80, 48}, Case{"72", escpos::PaperSize::mm72, 48}}) {
    SCOPED_TRACE(std::string(c.mm) + " mm");
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess p;
    p.start(program, {"--port", "0", "--out", out.path(), "--paper", c.mm});
    ASSERT_TRUE(p.waitForStarted(20000));
    QByteArray said;
    ASSERT_TRUE(pumpUntil(
        [&] {
          p.waitForReadyRead(50);
          said += p.readAllStandardOutput();
          return said.contains('\n');
        },
        20s))
        << "no listening line";
    const QRegularExpressionMatch m =
        QRegularExpression("127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(said));
    ASSERT_TRUE(m.hasMatch()) << said.toStdString();

    const escpos::Bytes slip = vatSlip(c.paper);
    QTcpSocket link;
    link.connectToHost("127.0.0.1", quint16(m.captured(1).toUInt()));
    ASSERT_TRUE(link.waitForConnected(5000));
    link.write(reinterpret_cast<const char*>(slip.data()), qint64(slip.size()));
    ASSERT_TRUE(link.waitForBytesWritten(5000));
    link.disconnectFromHost();
    QString file;
    ASSERT_TRUE(pumpUntil(
        [&] {
          const QStringList files = QDir(out.path()).entryList({"*.txt"}, QDir::Files);
          if (!files.isEmpty()) file = QDir(out.path()).filePath(files.front());
          return !file.isEmpty() && QFileInfo(file).size() > 0;
        },
        10s))
        << "no text file written";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = f.readAll().toStdString();
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(20000));

    const std::vector<std::uint8_t> bytes(slip.begin(), slip.end());
    EXPECT_EQ(text, fakeprinter::paperText(bytes, fakeprinter::paperOf(std::atoi(c.mm))))
        << "the file is the decoded paper";
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
      lines.push_back(text.substr(from, nl - from));
    ASSERT_GE(lines.size(), 3u);
    // The heading is centred; the row's columns stand apart, each amount
    // right-aligned in its column; the right-aligned total ends the line.
    EXPECT_EQ(lines[0].find("HESAP"), std::size_t((c.chars / 2 - 5) / 2));
    EXPECT_TRUE(std::regex_search(lines[1], std::regex("^YIYECEK +10\\.0 +645\\.45 +64\\.55 +710\\.00$")))
        << lines[1];
    // The row's last column ends 5 dots before the paper's edge, the line's
    // text at the edge: within one character of each other.
    EXPECT_NEAR(double(lines[1].size()), double(lines[2].size()), 1.0) << lines[1] << "\n" << lines[2];
    EXPECT_EQ(lines[2].size(), std::size_t(c.chars));
    EXPECT_EQ(lines[2].substr(lines[2].size() - 13), "Toplam 710.00");
  }
}
