#pragma once
// Where the component builder gets the component class an element tag names:
// the loaded plug-ins in the program (PluginRegistry), a table of creators in
// tests, so that tests build with the program's own building steps.
#include <windows.h>
#include <unknwn.h>

#include <string>

class ClassResolver {
 public:
  virtual ~ClassResolver() = default;

  // Whether a class is known for the tag ("URI:local" or a bare name).
  virtual bool Resolves(const std::string& tag) const = 0;
  // Creates the class the tag names, aggregated by `outer` when given.
  virtual HRESULT CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const = 0;
};
