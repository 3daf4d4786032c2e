#pragma once
// A conditional channel's expression: parsed once into a tree of operator
// and operand nodes, evaluated over a row's integer fields.
//
// The main operator of a text is the leftmost one at the shallowest
// parenthesis depth; operators have no precedence of their own. One blank is
// expected before every operator and after "<" and ">": the left operand is
// the text up to the character before the operator, the right one starts two
// characters after the operator's first. "<" is true when the left value is
// greater, ">" when it is less (layouts are written that way); "<=" and ">="
// keep their usual sense. An operand is a variable (by name in any case) or
// a decimal number of digits only.
#include <map>
#include <memory>
#include <string>

#include <windows.h>

#include "interfaces/XmlElement.h"

struct ConditionNode {
  enum Kind { kOperator = 1, kOperand = 2 };
  enum Operator { kEqual = 1, kNotEqual, kGreater, kLess, kLessOrEqual, kGreaterOrEqual, kOr, kAnd };

  Kind kind = kOperand;
  long value = 0;
  bool handled = false;    // the value is valid for the row being evaluated
  bool numerical = false;  // a number written in the text
  int op = 0;
  std::string field;  // the field a variable stands for
  std::unique_ptr<ConditionNode> left;
  std::unique_ptr<ConditionNode> right;
};

class Condition {
 public:
  // Variables by field name: field -> variable name.
  using Variables = std::map<std::string, std::string>;

  // E_INVALIDARG for an empty text; E_FAIL when an operand is neither a
  // variable nor a number, or an operator leaves no text on a side.
  HRESULT Parse(const std::string& text, const Variables& variables);
  bool IsParsed() const { return root_ != nullptr; }
  // The truth of the expression for the row: S_OK and `value` 0 or 1; E_FAIL
  // when a field is missing from the row or the text has no operator.
  HRESULT Evaluate(IKSOXmlElement* row, long* value);

 private:
  static HRESULT ParseNode(const std::string& text, const Variables& variables, std::unique_ptr<ConditionNode>* out);
  static HRESULT EvaluateNode(IKSOXmlElement* row, ConditionNode& node);
  static void ClearHandled(ConditionNode& node);

  std::unique_ptr<ConditionNode> root_;
};
