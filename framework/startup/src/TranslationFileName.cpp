/*
 * Derives a .trn name from an .xml name; on failure the name is left empty.
 */
#include "startup/TranslationFileName.h"

HRESULT MakeTranslationFileName(const char* file, ShortString& name) {
  name = file ? file : "";
  if (name.Replace(".xml", ".trn", false)) return S_OK;
  name.Clear();
  return E_FAIL;
}
