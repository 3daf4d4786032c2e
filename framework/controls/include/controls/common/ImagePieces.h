#pragma once
// Drawing a piece of an image that is stretched over a whole rectangle: the
// part of the image that would fall on the piece, stretched onto it. Tracks
// and bars draw their filled and empty parts this way.
#include "core/components/ComponentObject.h"
#include "interfaces/DrawingSurface.h"

// Nothing for -1, an empty piece or an empty whole.
void DrawImagePiece(ComponentObject& owner, IDrawingSurface* surface, long imageId, const RECT& whole,
                    const RECT& piece);
