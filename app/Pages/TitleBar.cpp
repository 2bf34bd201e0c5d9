#include "Pages/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "Session/Session.h"

TitleBar makeTitleBar(QWidget* parent, const QString& barName, const QString& backName, const QString& titleName,
                      const QString& title) {
  TitleBar t;
  t.bar = new QWidget(parent);
  t.bar->setObjectName(barName);
  t.bar->setAttribute(Qt::WA_StyledBackground);
  t.bar->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; } QLabel { color: white; }")
                           .arg(barName, QString::fromStdString(session().user().theme.primaryColor)));
  t.row = new QHBoxLayout(t.bar);
  t.back = new QToolButton(t.bar);
  t.back->setObjectName(backName);
  t.back->setArrowType(Qt::LeftArrow);
  t.title = new QLabel(title, t.bar);
  t.title->setObjectName(titleName);
  t.title->setTextFormat(Qt::PlainText);
  t.row->addWidget(t.back);
  t.row->addWidget(t.title, 1);
  return t;
}
