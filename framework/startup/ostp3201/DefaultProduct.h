#pragma once
#include "startup/UIProduct.h"

// The plain product of the default product library: a UIProduct as it is.
class DefaultProduct final : public UIProduct {};
