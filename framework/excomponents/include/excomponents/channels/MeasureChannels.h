#pragma once
// "gridtextcliplengthchannel": an integer field of milliseconds as a
// duration text. "gridtextfilesizechannel": a size text, of a byte count
// field or of the size of a file named by a field.
//
// XML of the file-size channel, besides GridChannel's: children with "role"
// and "name": role "numbytes" names the byte-count field, "urltofile" the
// field holding a file name (relative to the program's folder).
#include <string>

#include "excomponents/channels/GridChannel.h"

class GridTextClipLengthChannel final : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;
};

class GridTextFileSizeChannel final : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  // A missing field or an unreadable file leaves the target as it was (S_OK).
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;

 private:
  bool byFile_ = false;
  std::string fileField_;
  std::string countField_;
};
