#pragma once
// Kinds of running calculation of expression controls and report variables, in their stored
// order.

namespace klv {

enum class TCalcType { ctNothing, ctCount, ctSum, ctAverage, ctLowest, ctHighest };

}  // namespace klv
