#pragma once
// A user message built from a template whose "%0" to "%9" stand for up to
// ten argument texts; "%%" gives "%", "%c" gives c, a closing lone '%' is
// dropped.
#include "media/RefString.h"

namespace editor {

class CMessageTemplate {
 public:
  static constexpr int kArgumentCount = 10;

  void SetTemplate(const CRefString& text) { template_ = text; }
  // Any index outside 0-9 is ignored.
  void SetArgument(int index, const CRefString& text);
  CRefString Format() const;

 private:
  CRefString template_;
  CRefString arguments_[kArgumentCount];
};

}  // namespace editor
