#pragma once
// A program that opens and closes windows many times runs, under Wine, in a
// Wine desktop window of its own. Without a window manager (a virtual
// display) Wine waits up to 2 s for the display to confirm each window it
// hides, which would make every round of a benchmark 2 s long and measure
// that wait, and nothing draws the windows' frames, so there is no close box
// to click; in a Wine desktop the windows are Wine's own, framed, and hide
// at once.
namespace testsupport {

// Under Wine, outside such a desktop: runs this program again, with the same
// command line and standard handles, in a desktop of 1280x1024 named after
// it, and with a temporary folder (TMP, TEMP) of its own that is removed
// once it has ended, and answers its exit code. Elsewhere, or inside it: -1,
// and the caller goes on.
int RunAgainInWineDesktop();

}  // namespace testsupport
