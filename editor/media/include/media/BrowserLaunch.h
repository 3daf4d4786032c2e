#pragma once
// Help and web pages in the user's default browser, whose command comes from
// the registry's file associations (".HTM", else ".HTML", else
// "HtmlDefBrowser"). An address of 240 characters or more reaches the browser
// as a temporary page that redirects to it; only the latest such page stays
// (its path is the shared setting "LastTempFile" of "Morvane", the key the
// editor's shared store and the encoder's launcher both use).
#include <windows.h>

#include "media/RefString.h"

namespace editor {

// 1 when a browser was started (with a null address: when one is
// registered), else 0. The address goes into the command as text, percent-
// encoded where a command line would split it.
int OpenInBrowser(const char* url);
// The same for a local file, quoted unless the command quotes it already.
int ShowHtmlFile(const char* path);
// Writes the redirect page; E_FAIL when it cannot be written.
HRESULT MakeRedirectPage(const char* url, CRefString& pagePath);

}  // namespace editor
