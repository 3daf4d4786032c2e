#pragma once
// The translation loader of layouts. Layouts are shown untranslated in this
// host: the translation file's name is accepted and the file, present or not,
// is not read.
#include "ComSupport.h"
#include "interfaces/LayoutFactoryFaces.h"

class TranslationLoader final : public MultiInterfaceObject<IXmlFileLoader> {
 public:
  HRESULT STDMETHODCALLTYPE SetTranslationFile(IKSOBuffer* fileName) override {
    return fileName != nullptr ? S_OK : E_INVALIDARG;
  }
};
