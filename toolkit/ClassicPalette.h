#pragma once

#include <QPalette>

// The classic system colours as a palette: every role of every group, so nothing is left for a
// desktop's colour scheme to fill in. Disabled text is the button shadow, and the highlight a
// disabled text is etched with is white.
const QPalette& ClassicPalette();

// Makes the classic palette the application's (and the tool tips'), and keeps it so: a desktop
// that hands out its own palette while the program runs, or announces a new theme, gets the
// classic one put back at once. Call once the application object exists; a second call changes
// nothing.
void UseClassicPalette();
