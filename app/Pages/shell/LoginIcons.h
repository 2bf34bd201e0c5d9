// The icons of the login pages (user group, user, company, lock, search,
// cancel, check), from the app's icon set in a given colour.
#pragma once

#include <QColor>
#include <QIcon>

#include "style/Icons.h"

namespace loginicons {

enum class Kind { UserGroup, User, Company, Lock, Search, Cancel, Check };

inline Icon glyphOf(Kind kind) {
  switch (kind) {
    case Kind::UserGroup:
      return Icon::Group;
    case Kind::User:
      return Icon::Person;
    case Kind::Company:
      return Icon::Business;
    case Kind::Lock:
      return Icon::Lock;
    case Kind::Search:
      return Icon::Search;
    case Kind::Cancel:
      return Icon::Cancel;
    case Kind::Check:
      return Icon::Check;
  }
  return Icon::Help;
}

inline QIcon icon(Kind kind, const QColor& color, int size = 48) {
  return icons::icon(glyphOf(kind), size, color);
}

}  // namespace loginicons
