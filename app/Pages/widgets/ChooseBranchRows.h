// Shared rows and title bar of the branch and user pickers (ChooseBranch, ChooseUser).
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <functional>

#include "ui/AppBar.h"

namespace pickerrows {

// The row's position in the loaded list; -1 for the "all" row.
inline constexpr int kIndexRole = Qt::UserRole + 1;

inline QListWidget* makeList(QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QStringLiteral("pickerList"));
  l->setSelectionMode(QAbstractItemView::NoSelection);
  QFont f = l->font();
  f.setPointSize(16);
  l->setFont(f);
  return l;
}

inline void addRow(QListWidget* list, const QString& text, int index, bool white) {
  auto* item = new QListWidgetItem(text, list);
  item->setData(kIndexRole, index);
  item->setBackground(QBrush(white ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE)));
  item->setSizeHint(QSize(0, 56));
}

inline QHBoxLayout* titleBar(const QString& title, QWidget* parent, std::function<void()> onBack) {
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(parent, QStringLiteral("pickerBar"), title, QStringLiteral("pickerBack"),
                         QStringLiteral("pickerTitle"));
  QObject::connect(bar, &AppBar::backClicked, parent, [onBack] { onBack(); });
  row->addWidget(bar);
  return row;
}

}  // namespace pickerrows
