#pragma once
// Where a toaster window starts and the bounds of each animation step: the
// window grows out of the chosen corner (or the centre) of the work area in
// the direction of its transition; closing replays the steps backwards.
#include <windows.h>

#include <vector>

enum ToasterLocation : long { kBottomLeft = 1, kTopLeft = 2, kBottomRight = 3, kTopRight = 4, kCentre = 5 };
enum ToasterTransition : long { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

struct ToasterStep {
  POINT position;
  SIZE size;
};

// The top-left point every step starts from; false for an unknown location
// or transition. The offsets do not apply to the centre.
bool ToasterStartPoint(long location, long transition, const RECT& workArea, SIZE window, long sideOffset,
                       long edgeOffset, POINT* start);

// `count` steps (at least one) from nothing to the full window size; the last
// step always has the full size. Up and left keep the bottom and right edges
// still by moving the position with the growing extent.
std::vector<ToasterStep> ToasterSteps(POINT start, long transition, SIZE window, long count);

// Up and down, left and right swapped.
long OppositeTransition(long transition);
