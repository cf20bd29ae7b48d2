#pragma once
// The one error handler of the program: every event handler, command and exit check runs
// through it, so an exception never leaves a screen half-way and the user is told once.
#include <functional>

namespace minori {

// Runs f; an exception escaping it is shown in an error box (store::Abort silently: its
// thrower has said why) and false is returned, so the program goes on.
bool runGuarded(const std::function<bool()> &f);
// The same for a handler that returns nothing: true when it ran to its end.
bool runGuardedVoid(const std::function<void()> &f);

} // namespace minori
