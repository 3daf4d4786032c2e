#pragma once
// The preferences file written when no usable one exists.

// One line: the declaration, then every section with its default values.
extern const char kDefaultPreferences[];
