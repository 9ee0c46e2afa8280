#pragma once

namespace salim {

// The browser build's entry, called by main() after the banner: creates the game, installs the
// page overlay on it and hands the frame loop to the page, one frame per turn of the page's
// display refresh, so that the page's own events and scripts run between two frames. Never
// returns while the game runs: the page's event loop owns the program from here on. When the
// game cannot be created, the media layer is shut down and the error continues out of here.
void run_web();

}  // namespace salim
