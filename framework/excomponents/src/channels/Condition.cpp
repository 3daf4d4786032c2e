#include "excomponents/channels/Condition.h"

#include "excomponents/channels/ChannelTexts.h"

#include <cstdlib>
#include <cstring>

namespace {

struct OperatorText {
  const char* text;
  int code;
};
// Two-character operators are tried first.
constexpr OperatorText kOperators[] = {{"==", ConditionNode::kEqual},       {"!=", ConditionNode::kNotEqual},
                                       {"<=", ConditionNode::kLessOrEqual}, {">=", ConditionNode::kGreaterOrEqual},
                                       {"||", ConditionNode::kOr},          {"&&", ConditionNode::kAnd},
                                       {"<", ConditionNode::kGreater},      {">", ConditionNode::kLess}};

long Apply(int code, long left, long right) {
  switch (code) {
    case ConditionNode::kEqual: return left == right;
    case ConditionNode::kNotEqual: return left != right;
    case ConditionNode::kGreater: return left > right;
    case ConditionNode::kLess: return left < right;
    case ConditionNode::kLessOrEqual: return left <= right;
    case ConditionNode::kGreaterOrEqual: return left >= right;
    case ConditionNode::kOr: return left != 0 || right != 0;
    case ConditionNode::kAnd: return left != 0 && right != 0;
    default: return 0;
  }
}

}  // namespace

HRESULT Condition::Parse(const std::string& text, const Variables& variables) {
  root_.reset();
  std::unique_ptr<ConditionNode> root;
  const HRESULT hr = ParseNode(text, variables, &root);
  if (SUCCEEDED(hr)) root_ = std::move(root);
  return hr;
}

HRESULT Condition::ParseNode(const std::string& text, const Variables& variables,
                             std::unique_ptr<ConditionNode>* out) {
  const std::string work = TrimmedText(text);
  if (work.empty()) return E_INVALIDARG;
  size_t position = std::string::npos;
  int code = 0;
  int depth = 0;
  int takenDepth = 1000;
  for (size_t i = 0; i < work.size(); ++i) {
    if (work[i] == '(') {
      ++depth;
      continue;
    }
    if (work[i] == ')') {
      --depth;
      continue;
    }
    for (const OperatorText& candidate : kOperators) {
      if (work.compare(i, std::strlen(candidate.text), candidate.text) != 0) continue;
      if (depth < takenDepth) {
        takenDepth = depth;
        position = i;
        code = candidate.code;
      }
      break;
    }
  }
  auto node = std::make_unique<ConditionNode>();
  if (position == std::string::npos) {
    std::string operand;
    for (const char c : work) {
      if (c != '(' && c != ')') operand += c;
    }
    operand = TrimmedText(operand);
    for (const auto& [field, variable] : variables) {
      if (_stricmp(operand.c_str(), variable.c_str()) == 0) {
        node->field = field;
        *out = std::move(node);
        return S_OK;
      }
    }
    if (operand.empty() || operand.find_first_not_of("0123456789") != std::string::npos) return E_FAIL;
    node->numerical = true;
    node->value = std::strtol(operand.c_str(), nullptr, 10);
    *out = std::move(node);
    return S_OK;
  }
  // An operator at the very start or end leaves a side empty.
  if (position == 0 || position + 2 >= work.size()) return E_FAIL;
  const std::string left = work.substr(0, position - 1);
  const std::string right = work.substr(position + 2);
  if (TrimmedText(left).empty() || TrimmedText(right).empty()) return E_FAIL;
  node->kind = ConditionNode::kOperator;
  node->op = code;
  HRESULT hr = ParseNode(left, variables, &node->left);
  if (SUCCEEDED(hr)) hr = ParseNode(right, variables, &node->right);
  if (FAILED(hr)) return E_FAIL;
  *out = std::move(node);
  return S_OK;
}

void Condition::ClearHandled(ConditionNode& node) {
  for (ConditionNode* child : {node.left.get(), node.right.get()}) {
    if (!child) continue;
    child->handled = false;
    ClearHandled(*child);
  }
}

HRESULT Condition::Evaluate(IKSOXmlElement* row, long* value) {
  if (!row || !value) return E_INVALIDARG;
  if (!root_) return E_FAIL;
  ClearHandled(*root_);
  root_->handled = false;
  if (FAILED(EvaluateNode(row, *root_)) || !root_->handled) return E_FAIL;
  *value = root_->value;
  return S_OK;
}

HRESULT Condition::EvaluateNode(IKSOXmlElement* row, ConditionNode& node) {
  if (node.kind != ConditionNode::kOperator || !node.left || !node.right) return E_FAIL;
  for (ConditionNode* child : {node.left.get(), node.right.get()}) {
    if (child->kind == ConditionNode::kOperator) {
      EvaluateNode(row, *child);
    } else if (child->numerical) {
      child->handled = true;
    } else {
      long read = 0;
      if (SUCCEEDED(row->GetAttributeInt(child->field.c_str(), &read))) {
        child->value = read;
        child->handled = true;
      }
    }
  }
  if (!node.left->handled || !node.right->handled) return E_FAIL;
  node.value = Apply(node.op, node.left->value, node.right->value);
  node.handled = true;
  return S_OK;
}
