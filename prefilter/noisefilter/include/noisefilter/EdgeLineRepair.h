#pragma once
// Edge-line repair: finds a damaged first line, first column or last line of
// the picture and replaces it from its neighbour, until it decides the edge
// is sound.
#include <cstdint>

#include "noisefilter/FrameView.h"

enum EdgeState : uint32_t { kEdgeGivenUp = 0, kEdgeRepairing = 1, kEdgeUndecided = 2 };

struct EdgeStates {
  uint32_t top = kEdgeUndecided;
  uint32_t left = kEdgeUndecided;
  uint32_t bottom = kEdgeUndecided;
};

// Works in place on a frame of at least 8x8; an edge given up is left alone.
void RepairEdgeLines(const FrameView& frame, EdgeStates& states);
