#pragma once
// A destination of the encoder SDK (a file or a server): a bag with
// "Status", "filename" and, for files, "actualOutputFilename", the file a
// run writes. Status records about a destination carry it as their object.
#include "jobmodel/TypedPropertyBag.h"

// A file destination whose run finished a file that could not take the
// place of "actualOutputFilename" names where that file is kept, until its
// next run begins.
inline constexpr char kKeptOutputKey[] = "keptOutputFilename";

OSTREL_GUID(CLSID_KVDestination, 0xB09208E7, 0xA692, 0x4ACF, 0x9E, 0x59, 0x74, 0x64, 0xD7, 0xD5, 0x34, 0x89);
// Destinations answer their class id as a bag: the id marks the object as one.
