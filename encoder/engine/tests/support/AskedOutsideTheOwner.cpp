/*
 * Gathers each reported text while the object lives; the destructor unhooks the callback, which
 * captures this, before turning the texts into failures.
 */
#include "AskedOutsideTheOwner.h"

#include <gtest/gtest.h>

#include "product/EndUnderWay.h"

AskedOutsideTheOwner::AskedOutsideTheOwner() {
  EndUnderWay::SetAskedOutsideReport([this](const std::string& text) { texts_.push_back(text); });
}

AskedOutsideTheOwner::~AskedOutsideTheOwner() {
  EndUnderWay::SetAskedOutsideReport(nullptr);
  for (const std::string& text : texts_) ADD_FAILURE() << text;
}
