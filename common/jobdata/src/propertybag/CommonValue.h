#pragma once
// The common value of two stored values: what both allow, as a new node
// named after the first. Null when there is none.
#include "propertybag/ValueNode.h"

NodePtr CommonValueOf(const ValueNode& first, const ValueNode& second);
