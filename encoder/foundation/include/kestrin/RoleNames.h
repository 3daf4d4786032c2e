#pragma once
// The role an actor registers under, as a window manager compares it with
// the roles it knows.
#include <cstring>

// Whether `role` is `name`; a missing role is none.
inline bool IsRole(const char* role, const char* name) { return role && name && std::strcmp(role, name) == 0; }
