/*
 * Joins the tree's compiled-in root and the relative path with one slash.
 */
#include "SourceTree.h"

std::string SourceTreePath(const char* relative) { return std::string(OSTREL_SOURCE_TREE "/") + relative; }
