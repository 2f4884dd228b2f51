#pragma once
// What the selection screens do alike: the animal and look selections' more-apps and home
// buttons (their storyboards list the same steps for both), and every selection's wait for the
// more-apps panel to close.

#include <functional>

#include "screens/load_ad.h"

namespace menus {

// More apps: SCREEN stops answering (BLOCKED), goes quiet, sends "hideAd", clears
// "MoreAppClick", starts WAIT (its own moreappCheck) and opens the panel above itself.
void openMoreApps(loadAd& screen, bool& blocked, const std::function<void()>& wait);

// One look at "MoreAppClick": a closed panel lets SCREEN answer again; an open one asks
// AGAIN after POLL seconds.
void checkMoreAppsClosed(loadAd& screen, bool& blocked, double poll, std::function<void()> again);

// Home: nothing on SCREEN answers any more, and the play-mode selection fades in.
void goHome(loadAd& screen);

}  // namespace menus
