#pragma once
// One element of a layout document, built by the host. Attribute names are
// case-sensitive; reads of an absent attribute fail with E_FAIL and leave the
// out value untouched. Texts are handed out as IKSOBuffer holding the
// characters and their NUL (GetBuffer gives the characters).
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Buffer.h"
#include "interfaces/TextObject.h"

// The id names the interface and, through a factory, the class of a new element.
OSTREL_MAKER_GUID(IID_IKSOXmlElement, 0x00003710);

struct IKSOXmlElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTagName(const char* name) = 0;                        // 3
  virtual HRESULT STDMETHODCALLTYPE GetLocalName(IKSOBuffer** name) = 0;                     // 4
  virtual HRESULT STDMETHODCALLTYPE GetTagName(IKSOBuffer** name) = 0;                       // 5: "URI:local"
  virtual HRESULT STDMETHODCALLTYPE HasAttribute(const char* name) = 0;                      // 6: S_OK / S_FALSE
  // 7: the name of the attribute at the index; fails past the last one.
  virtual HRESULT STDMETHODCALLTYPE GetAttributeName(long index, IKSOBuffer** name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeText(const char* name, ITextObject** value) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE SetAttributeText(const char* name, ITextObject* value) = 0;   // 9
  virtual HRESULT STDMETHODCALLTYPE GetSecondLink(IUnknown** link) = 0;                      // 10
  virtual HRESULT STDMETHODCALLTYPE SetSecondLink(IUnknown* link) = 0;                       // 11
  // 12/13: the parent element, or the document for a root element (the
  // document does not answer IKSOXmlElement, so walks up stop there).
  virtual HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) = 0;                          // 12
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) = 0;                           // 13
  virtual HRESULT STDMETHODCALLTYPE GetComponent(IUnknown** component) = 0;                  // 14: built from it
  virtual HRESULT STDMETHODCALLTYPE SetComponent(IUnknown* component) = 0;                   // 15: not held
  // 16: copies every attribute of the source, replacing those of the same name.
  virtual HRESULT STDMETHODCALLTYPE CopyAttributesFrom(IKSOXmlElement* source) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveAttribute(const char* name) = 0;                   // 17
  virtual HRESULT STDMETHODCALLTYPE GetAttributeDouble(const char* name, double* value) = 0; // 18
  virtual HRESULT STDMETHODCALLTYPE SetAttributeString(const char* name, const char* value) = 0;  // 19
  // 20: the buffer holds the value and its NUL.
  virtual HRESULT STDMETHODCALLTYPE SetAttribute(const char* name, IKSOBuffer* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttribute(const char* name, IKSOBuffer** value) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE GetText(IKSOBuffer** text) = 0;                          // 22: character content
  virtual HRESULT STDMETHODCALLTYPE GetAttributeInt(const char* name, long* value) = 0;      // 23
  virtual HRESULT STDMETHODCALLTYPE GetAttributeUInt(const char* name, ULONG* value) = 0;    // 24
  virtual HRESULT STDMETHODCALLTYPE SetAttributeUInt(const char* name, ULONG value) = 0;     // 25
  virtual HRESULT STDMETHODCALLTYPE SetAttributeInt(const char* name, long value) = 0;       // 26
  // 27/28: "true"/"false" in any case, "1"/"0".
  virtual HRESULT STDMETHODCALLTYPE GetAttributeBool(const char* name, BOOL* value) = 0;     // 27
  virtual HRESULT STDMETHODCALLTYPE SetAttributeBool(const char* name, BOOL value) = 0;      // 28
};

OSTREL_INTERFACE_ID(IKSOXmlElement, IID_IKSOXmlElement);
