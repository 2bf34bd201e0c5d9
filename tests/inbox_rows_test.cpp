// The inbox's rows as data: one per message in answer order with the line
// under it, keyed by the message's id, and equal exactly when what the row
// shows and acts on is.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "Data/InboxRows.h"

namespace {

Message message(std::int64_t id, const char* subject, bool isRead = false) {
  Message m;
  m.id = id;
  m.subject = subject;
  m.sendUserName = "Yönetici";
  m.isRead = isRead;
  m.body = "Gövde";
  return m;
}

QStringList keys(const std::vector<inbox::KeyedRow>& rows) {
  QStringList out;
  for (const inbox::KeyedRow& r : rows) out << r.key;
  return out;
}

}  // namespace

TEST(InboxRows, EachMessageGivesItsRowAndTheLineUnderIt) {
  const auto rows = inbox::messageRows({message(4, "Toplantı"), message(9, "Menü", true)});
  EXPECT_EQ(keys(rows), (QStringList{"message:4", "line:4", "message:9", "line:9"}));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].row.line);
  EXPECT_TRUE(rows[1].row.line);
  EXPECT_EQ(rows[2].row.index, 1);
  EXPECT_EQ(rows[2].row.id, 9);
  EXPECT_EQ(rows[2].row.subject, QStringLiteral("Menü"));
  EXPECT_EQ(rows[2].row.sender, QStringLiteral("Yönetici"));
  EXPECT_TRUE(rows[2].row.isRead);
  EXPECT_TRUE(inbox::messageRows({}).empty());
}

TEST(InboxRows, ARepeatedIdGetsKeysOfItsOwn) {
  const QStringList k = keys(inbox::messageRows({message(4, "A"), message(4, "B")}));
  EXPECT_EQ(QSet<QString>(k.begin(), k.end()).size(), k.size());
  EXPECT_EQ(k, (QStringList{"message:4", "line:4", "message:4#2", "line:4#2"}));
}

TEST(InboxRows, RowsAreEqualExactlyWhenWhatTheyShowAndActOnIs) {
  const inbox::MessageRow was = inbox::messageRows({message(4, "Toplantı")})[0].row;
  Message otherBody = message(4, "Toplantı");
  otherBody.body = "Başka";  // the row does not show the body
  EXPECT_TRUE(inbox::messageRows({otherBody})[0].row == was);
  EXPECT_FALSE(inbox::messageRows({message(4, "Toplantı", true)})[0].row == was);  // read now
  EXPECT_FALSE(inbox::messageRows({message(4, "Menü")})[0].row == was);
  // Moved one place down, its envelope's place changes.
  EXPECT_FALSE(inbox::messageRows({message(1, "X"), message(4, "Toplantı")})[2].row == was);
}
