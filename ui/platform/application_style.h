#pragma once

namespace vantrel {

// The application's look and timing where the design differs from Qt's
// defaults, on top of whatever style Qt chose:
//   tooltips wake 500 ms after the pointer comes to rest and hide after 2500 ms;
//   a pick-only list drops down below its box and shows at most its
//   visible-item count of rows (eight in the window), scrolling for the rest,
//   where some styles would cover the box with every item at once.
// Safe to call more than once.
void InstallApplicationStyle();

}  // namespace vantrel
