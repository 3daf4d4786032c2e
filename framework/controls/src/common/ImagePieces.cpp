/*
 * Draws the part of a stretched image that belongs to one piece of the full rectangle, and draws
 * nothing for an empty rectangle or a missing image.
 */
#include "controls/common/ImagePieces.h"

void DrawImagePiece(ComponentObject& owner, IDrawingSurface* surface, long imageId, const RECT& whole,
                    const RECT& piece) {
  if (!surface || imageId == -1 || piece.right <= piece.left || piece.bottom <= piece.top) return;
  const long width = whole.right - whole.left;
  const long height = whole.bottom - whole.top;
  if (width <= 0 || height <= 0) return;
  const SIZE image = owner.GetImageSize(imageId);
  // With a whole from 0 to 200, an image 100 wide and a piece from 50 to 100, the source runs from
  // 25 to 50. Multiplying comes first because 50 / 200 would give 0 in integers.
  const RECT source{(piece.left - whole.left) * image.cx / width, (piece.top - whole.top) * image.cy / height,
                    (piece.right - whole.left) * image.cx / width, (piece.bottom - whole.top) * image.cy / height};
  surface->DrawImage(imageId, &source, &piece, kDrawImageAlphaStretch);
}
