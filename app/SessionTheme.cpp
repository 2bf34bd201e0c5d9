// The palette's primary colour follows the signed-in user's theme. style/
// reads nothing above itself, so the screen library gives it the source when
// it is loaded.
#include "Session/Session.h"
#include "style/Palette.h"

namespace {

[[maybe_unused]] const bool themeInstalled =
    (palette::setPrimarySource([] { return session().user().theme.primaryColor; }), true);

}  // namespace
