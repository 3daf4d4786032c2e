/*
 * Passes a control's event to the owner inside a propagation batch, so the handler's changes
 * spread when the outermost batch ends; while the suppression count is not zero, events are
 * dropped and answered with 0.
 */
#include "app/EventBridge.h"

#include "app/Propagation.h"

int EventSuppressionCount = 0;

void BeginSuppressEvents() { ++EventSuppressionCount; }
void EndSuppressEvents() { --EventSuppressionCount; }

int CEventBridge::HandleEvent(CQVEvent& event) {
  if (EventSuppressionCount != 0) return 0;
  BeginPropagationBatch();
  if (event.type == kQVWindowEvent && event.code == kWindowReady) {
    owner_.OnEvent60000();
  } else if (event.type == kQVWindowEvent && event.code == kWindowEnding) {
    owner_.OnEvent60002();
  } else {
    owner_.OnControlEvent(event);
  }
  EndPropagationBatch();
  return 1;
}
