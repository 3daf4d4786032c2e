/*
 * Writes the modal value on the first element whose tag name contains "window" or "dialog", and
 * ignores the elements after it.
 */
#include "startup/ModalMarkSink.h"

#include "core/com/InterfacePtr.h"
#include "startup/FactoryObjects.h"

namespace {
constexpr char kModalAttribute[] = "_vyn_modal";
}  // namespace

void ModalMarkSink::Apply(IKSOXmlElement* element) {
  if (done_ || !element) return;
  InterfacePtr<IKSOBuffer> tag;
  if (FAILED(element->GetTagName(tag.Receive()))) return;
  const ShortString name = BufferText(tag.Get());
  // Part of the name is enough: "mainwindow" matches too.
  if (name.Find("window") < 0 && name.Find("dialog") < 0) return;
  element->SetAttributeInt(kModalAttribute, modal_);
  done_ = true;
}
