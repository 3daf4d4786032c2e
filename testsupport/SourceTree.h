#pragma once
// Files of the source tree that tests and benchmarks read (the shipped
// layouts and images, layouts beside a test), as Wine paths on drive Z:.
// Only SourceTree.cpp is compiled with the tree's own path: every other
// source stays the same in a clone elsewhere, where the compiler cache
// serves it.
#include <string>

// `relative`, with forward slashes, below the tree's root ("layouts/images").
std::string SourceTreePath(const char* relative);
