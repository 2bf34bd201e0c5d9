// The end of a wait whose page is gone.
//
// A wait that a page starts with itself as its owner (a back-office request
// given the page as its context, RestApi.h) does not come back into the page
// once the page is destroyed: it throws PageClosed where it would have
// resumed. The exception unwinds the page's coroutine and every coroutine
// that awaits it (their locals are destroyed, their frames freed); the
// starters of detached work (ui::spawn, app::runReported) end it silently.
//
// PageClosed is deliberately not a std::exception: the `catch (const
// std::exception&)` blocks that turn a failure into a message on the page
// let it pass. A `catch (...)` inside a page coroutine must rethrow it.
#pragma once

namespace ui {

struct PageClosed final {};

}  // namespace ui
