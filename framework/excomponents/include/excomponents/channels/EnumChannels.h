#pragma once
// "gridtextenumchannel": an integer field shown as the label given for its
// value (an empty text for a value without one). "gridimageenumchannel": the
// image given for its value (image -1, none, without one).
//
// XML, besides GridChannel's: "textenum" children with "enum" (integer) and
// "label"; "imageenum" children with "enum" and "image" (an image name the
// site's image service knows). A child whose "enum" is -1 or missing is
// skipped; an empty label or image name fails the attach.
#include <functional>
#include <map>
#include <string>

#include "excomponents/channels/GridChannel.h"

class GridTextEnumChannel final : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;

 private:
  std::map<long, std::string> labels_;
};

class GridImageEnumChannel final : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;

 private:
  std::map<long, long> images_;
};

// Reads the children of `element` named `child` that carry an "enum" other
// than -1 and the attribute `valueName`; `take` stores one (value, text) and
// returns its result, a failure ending the walk.
HRESULT ReadEnumChildren(IKSOXmlElement* element, const char* child, const char* valueName,
                         const std::function<HRESULT(long value, const std::string& text)>& take);
