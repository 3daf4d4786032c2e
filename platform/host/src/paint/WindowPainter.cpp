#include "paint/WindowPainter.h"

#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "interfaces/VisualComponentFaces.h"
#include "paint/GdiSurface.h"

void PaintHostedWindow(HWND window, IUnknown* root, HDC target, const RECT& update, Dib& buffer) {
  RECT client{};
  GetClientRect(window, &client);
  RECT area{};
  if (!IntersectRect(&area, &update, &client)) return;
  // Kept from paint to paint: a new one each time cost a flooded log
  // window's GUI thread a fresh mapping of the whole client to fault in and
  // fill (25 ms of processor time at 500 by 420 on a loaded machine), more
  // than the rest of the paint.
  if (buffer.IsValid() && buffer.Width() == client.right && buffer.Height() == client.bottom) {
    buffer.Fill(0);
  } else {
    buffer = Dib::Make(client.right, client.bottom, 0);
  }
  InterfacePtr<GdiSurface> surface;
  if (!buffer.IsValid() || FAILED(MakeObject(surface)) || !surface->Dc()) return;
  surface->SetBackBuffer(&buffer);
  surface->Place({0, 0}, area);

  const auto own = FaceOf<IVisualComponent>(root);
  if (!own.IsSet() || FAILED(own->Draw(surface.Get(), &client))) {
    FillRect(surface->Dc(), &area, GetSysColorBrush(COLOR_3DFACE));
  }
  for (const PlacedComponent& placed : PlaceComponents(root)) {
    if (placed.native) continue;
    const auto visual = FaceOf<IVisualComponent>(placed.component.Get());
    RECT clip{};
    if (!visual.IsSet() || !visual->IsWindowless() || !IntersectRect(&clip, &placed.visible, &area)) continue;
    surface->Place({placed.bounds.left, placed.bounds.top}, clip);
    RECT local = clip;
    OffsetRect(&local, -placed.bounds.left, -placed.bounds.top);
    visual->Draw(surface.Get(), &local);
  }
  surface->SetBackBuffer(nullptr);
  HDC source = CreateCompatibleDC(target);
  HGDIOBJ previous = SelectObject(source, buffer.Bitmap());
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
         SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}
