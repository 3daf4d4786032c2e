#pragma once
// The value kinds of the editor view besides those of every element:
// doubles (times and scales) and points.
#include "app/ValueReference.h"

using CDoubleValue = CValueOf<double>;
using CDoubleVariable = CVariableOf<double>;
using CDoubleHolder = CValueHolder<double>;
using CDoubleReference = CValueReference<double>;
using CPointValue = CValueOf<POINT>;
using CPointVariable = CVariableOf<POINT>;
using CPointHolder = CValueHolder<POINT>;
using CPointReference = CValueReference<POINT>;
using CRectReference = CValueReference<RECT>;
