#pragma once
// The filter text of the file components: pieces separated by '%'
// ("description%patterns%description%patterns%"), as the common dialog wants
// them separated by NUL characters. Made from a format list, read back for
// the "All Files" entry and for the extension a saved name should carry.
#include <windows.h>

#include <string>

// A format list "description:pattern;pattern:|..." as a filter and its
// (one-based) selected entry. An empty list gives an empty filter and leaves
// the index alone. A list naming "All Formats" gives that entry the patterns
// of the entries before it and selects it; "All Formats" alone gives the
// "All Files (*.*)" filter. E_INVALIDARG, outputs untouched, for an entry
// without both colons.
HRESULT FilterFromFormats(const std::string& formats, std::string* filter, long* filterIndex);

// The filter as the common dialog takes it: NUL for every '%' and one more
// at the end; "All Files" for an empty filter.
std::string FilterForDialog(const std::string& filter);

// The one-based number of the first entry whose description or patterns
// contain "All Files" (in any case); 0 when none does.
long AllFilesEntry(const std::string& filter);

// What a typed name needs appended to carry an extension of the filter's
// first entry: that entry's first extension, unless the name already ends in
// one of its extensions (any case) or the entry admits any extension (*.*).
// Empty when nothing is to be added.
std::string ExtensionToAppend(const std::string& filter, const std::string& name);
