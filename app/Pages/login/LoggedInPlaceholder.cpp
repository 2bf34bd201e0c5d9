/*
 * Shows who is logged in, and where, from the global userrole. The constructor does all the work
 * and reads userrole once, so the page has to be created after the login filled it and does not
 * follow later changes.
 */
#include "Pages/login/LoggedInPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Session/Globals.h"
#include "localization/AppLocalizations.h"

LoggedInPlaceholderPage::LoggedInPlaceholderPage() {
  setObjectName(QStringLiteral("loggedInPlaceholder"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setAlignment(Qt::AlignCenter);

  const Users& u = userrole.user;
  // trimmed() drops the space left by a missing part: "Ada" with no surname gives "Ada", and two
  // empty names give an empty text, which the user name then replaces.
  QString who = QString::fromStdString(u.name + " " + u.surname).trimmed();
  if (who.isEmpty()) who = QString::fromStdString(u.userName);
  auto* title = new QLabel(AppLocalizations::of("giris_yapildi") + QStringLiteral(": ") + who, this);
  title->setObjectName(QStringLiteral("placeholderUser"));
  // Plain text keeps a name that contains markup from being rendered as rich text.
  title->setTextFormat(Qt::PlainText);
  QFont f = title->font();
  f.setPointSize(22);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);

  auto* place = new QLabel(QString::fromStdString(u.userName + " — " + userrole.company.name + " / " +
                                                  userrole.branch.name),
                           this);
  place->setObjectName(QStringLiteral("placeholderPlace"));
  place->setTextFormat(Qt::PlainText);
  place->setAlignment(Qt::AlignCenter);

  auto* note = new QLabel(AppLocalizations::of("ana_sayfa_hazir_degil"), this);
  note->setObjectName(QStringLiteral("placeholderNote"));
  note->setTextFormat(Qt::PlainText);
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);

  column->addWidget(title);
  column->addWidget(place);
  column->addWidget(note);
}
