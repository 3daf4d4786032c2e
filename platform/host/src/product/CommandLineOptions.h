#pragma once
// The command line as options: "-name value" sets the option to the value,
// "-name" alone (followed by another option or the end) sets it empty. Names
// keep their case; a later option of the same name replaces an earlier one.
// The host takes its own option, "-hostconfig <file>", out of the list.
#include <string>
#include <utility>
#include <vector>

#include "ComSupport.h"
#include "interfaces/PropertyList.h"

struct CommandLineOptions {
  std::vector<std::pair<std::string, std::string>> options;  // for the product
  std::string hostConfig;                                     // empty: none given

  // E_INVALIDARG for a word that is neither a name nor a name's value, with
  // `error` naming it.
  HRESULT Parse(const std::vector<std::string>& arguments, std::string& error);

  // The options for the product: a broker property list holding each option
  // as a text property.
  HRESULT MakeOptionsObject(IKSOPropertyList** out) const;
};
